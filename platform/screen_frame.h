#pragma once
// One frame of the screen as the machine hands it to the back end: the displayed cells with the
// mouse pointer laid over them, and the cursor. Composed from the emulated PC at each present;
// the pointer is never written into screen memory.

#include <cstdint>
#include <vector>

namespace pc {

class VideoMemory;
class MouseDriver;

enum class CursorShape { block, underline };

struct FrameCursor {
  bool visible = false;
  int row0 = 0;
  int column0 = 0;
  CursorShape shape = CursorShape::underline;
  bool operator==(const FrameCursor&) const = default;
};

// The mouse pointer. When shown on the screen it is already drawn: into the cells (the software
// pointer) or as the cursor (the hardware pointer). The terminal back end switches mouse reporting
// on the first time a frame shows it.
struct FramePointer {
  bool shown = false;
  int row0 = 0;
  int column0 = 0;
  bool operator==(const FramePointer&) const = default;
};

struct ScreenFrame {
  static constexpr int columns = 80;
  int rows = 25;
  std::vector<std::uint16_t> cells;  // rows * columns, character in the low byte
  FrameCursor cursor;
  FramePointer pointer;
  bool operator==(const ScreenFrame&) const = default;

  std::uint16_t cell(int row0, int column0) const {
    return cells[static_cast<std::size_t>(row0 * columns + column0)];
  }
};

// A cursor of scan lines `startLine`..`endLine` in a cell `cellLines` high: a block when it
// starts at the top, wraps round, or covers more than half of the cell; an underline otherwise.
CursorShape cursorShapeOf(int startLine, int endLine, int cellLines);

// The frame for the current state: the software pointer as the driver's overlay of the cell under
// it; with the hardware pointer, the cursor at the pointer instead of the BIOS cursor.
ScreenFrame composeFrame(const VideoMemory& video, const MouseDriver& mouse);

}  // namespace pc
