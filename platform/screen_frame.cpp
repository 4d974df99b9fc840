/*
 * Builds a frame in layers: screen cells first, then the cursor, then the mouse pointer, which
 * changes either one cell or the cursor. Screen memory is read with rows and columns counted from
 * 1, while the frame counts from 0.
 */
#include "platform/screen_frame.h"

#include "platform/mouse_driver.h"
#include "platform/video_memory.h"

namespace pc {

// In a cell of 8 lines, 6..7 covers two and is an underline; 3..7 covers five, and 5 * 2 > 8 makes
// it a block.
CursorShape cursorShapeOf(int startLine, int endLine, int cellLines) {
  if (startLine <= 0 || endLine < startLine || (endLine - startLine + 1) * 2 > cellLines) {
    return CursorShape::block;
  }
  return CursorShape::underline;
}

ScreenFrame composeFrame(const VideoMemory& video, const MouseDriver& mouse) {
  ScreenFrame frame;
  frame.rows = video.rows();
  frame.cells.resize(static_cast<std::size_t>(frame.rows * ScreenFrame::columns));
  for (int row0 = 0; row0 < frame.rows; ++row0) {
    for (int column0 = 0; column0 < ScreenFrame::columns; ++column0) {
      frame.cells[static_cast<std::size_t>(row0 * ScreenFrame::columns + column0)] =
          video.cellAt(row0 + 1, column0 + 1);
    }
  }
  const int cellLines = video.videoMode() >= 7 ? 14 : 8;
  const int startLine = video.cursorStartLine() & 0x1F;
  frame.cursor = {video.cursorShown(), video.cursorRow0(), video.cursorColumn0(),
                  cursorShapeOf(startLine, video.cursorEndLine() & 0x1F, cellLines)};

  const int pointerRow0 = mouse.pointerRow0();
  const int pointerColumn0 = mouse.pointerColumn0();
  frame.pointer = {mouse.pointerShown(), pointerRow0, pointerColumn0};
  // The bounds matter for the cell index: column 80 of row 0 would land on the first cell of row
  // 1.
  const bool pointerOnScreen = pointerRow0 >= 0 && pointerRow0 < frame.rows &&
                               pointerColumn0 >= 0 && pointerColumn0 < ScreenFrame::columns;
  if (!mouse.pointerShown() || !pointerOnScreen) return frame;
  if (mouse.hardwareCursor()) {
    // The pointer's cursor is visible even when the program has hidden its own.
    frame.cursor = {true, pointerRow0, pointerColumn0,
                    cursorShapeOf(mouse.hardwareFirstLine(), mouse.hardwareLastLine(), cellLines)};
  } else {
    auto& cell =
        frame.cells[static_cast<std::size_t>(pointerRow0 * ScreenFrame::columns + pointerColumn0)];
    cell = mouse.overlay(cell);
  }
  return frame;
}

}  // namespace pc
