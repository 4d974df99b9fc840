#pragma once
// What the terminal should show at one moment: the displayed cells with the mouse pointer laid
// over them, and the terminal cursor. Composed from the emulated PC at each present; the pointer
// is never written into screen memory.

#include <cstdint>
#include <vector>

namespace pc {

class VideoMemory;
class MouseDriver;

enum class CursorShape { block, underline };

struct TerminalCursor {
  bool visible = false;
  int row0 = 0;
  int column0 = 0;
  CursorShape shape = CursorShape::underline;
  bool operator==(const TerminalCursor&) const = default;
};

struct ScreenFrame {
  static constexpr int columns = 80;
  int rows = 25;
  std::vector<std::uint16_t> cells;  // rows * columns, character in the low byte
  TerminalCursor cursor;

  std::uint16_t cell(int row0, int column0) const {
    return cells[static_cast<std::size_t>(row0 * columns + column0)];
  }
};

// A cursor of scan lines `startLine`..`endLine` in a cell `cellLines` high: a block when it
// starts at the top, wraps round, or covers more than half of the cell; an underline otherwise.
CursorShape cursorShapeOf(int startLine, int endLine, int cellLines);

// The frame for the current state: the software pointer as the driver's overlay of the cell under
// it; with the hardware pointer, the terminal cursor at the pointer instead of the BIOS cursor.
ScreenFrame composeFrame(const VideoMemory& video, const MouseDriver& mouse);

}  // namespace pc
