#pragma once
// Each program's help file and the paged help window.

#include <array>
#include <string>
#include <string_view>

#include "lib/screen/run_scoped.h"

namespace kv {

inline constexpr int HelpPages = 9;
inline constexpr int HelpPageLines = 20;
inline constexpr int HelpLineWidth = 72;
inline constexpr int HelpTimeout = 30;

struct HelpText {
  std::array<std::array<std::string, HelpPageLines + 1>, HelpPages + 1>
      lines;  // [page][line], 1-based
  std::array<int, HelpPages + 1> lineCount{};
  int pageCount = 0;
  int maxWidth = 0;
  int helpTop = 0, helpLeft = 0, helpHeight = 0, helpWidth = 0;
};

using HelpTextScope = RunScoped<HelpText>;

// The run's help pages, as loadHelp left them.
inline HelpText& helpText() {
  return HelpTextScope::current();
}

void loadHelp(std::string_view fileName);
void showHelp();

}  // namespace kv
