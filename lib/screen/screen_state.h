#pragma once
// What the screen library keeps from one call to the next during a run: the window stack with
// the pool that holds the screen under each window, and the cursor's place while it is hidden.

#include <array>
#include <cstdint>
#include <vector>

#include "lib/screen/run_scoped.h"

namespace kv {

struct WindowEntry {
  int row = 0, col = 0, height = 0, width = 0, attr = 0, shadow = 0, saveStart = 0;
};

inline constexpr int windowEntries = 31;  // entry n + 1 holds the next window's start
inline constexpr int maxWindows = windowEntries - 2;
inline constexpr int savePoolCells = 8001;

struct ScreenState {
  int windowCount = 0;  // open windows; the top one is entries[windowCount]
  std::array<WindowEntry, windowEntries> entries{};
  std::vector<std::uint16_t> savePool = std::vector<std::uint16_t>(savePoolCells);
  // The machine holds the cursor's shape and column; a parked cursor loses its row, so the row
  // it goes back to and whether it is shown are kept here.
  int cursorRow = 0;
  bool cursorVisible = false;
};

using ScreenStateScope = RunScoped<ScreenState>;

inline ScreenState& screenState() {
  return ScreenStateScope::current();
}

}  // namespace kv
