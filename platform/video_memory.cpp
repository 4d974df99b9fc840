/*
 * Holds one cell array per segment and shows the one the mode selects. Programs write to either
 * with poke; changes to visible cells, and each cursor call, advance the generation counter that
 * tells a reader to draw again.
 */
#include "platform/video_memory.h"

namespace pc {

VideoMemory::VideoMemory(int mode, int rows)
    : mode_(mode),
      rows_(rows),
      biosLastRow_(rows - 1),
      colour_(segmentCells, 0x0720),
      mono_(segmentCells, 0x0720) {}

std::vector<std::uint16_t>& VideoMemory::segmentCellsOf(std::uint16_t segment) {
  return segment == monoSegment ? mono_ : colour_;
}

std::uint16_t VideoMemory::peek(std::uint16_t segment, int cellIndex) const {
  const auto& cells = segment == monoSegment ? mono_ : colour_;
  if (cellIndex < 0 || cellIndex >= segmentCells) return 0;
  return cells[static_cast<std::size_t>(cellIndex)];
}

void VideoMemory::poke(std::uint16_t segment, int cellIndex, std::uint16_t cell) {
  if (cellIndex < 0 || cellIndex >= segmentCells) return;
  auto& slot = segmentCellsOf(segment)[static_cast<std::size_t>(cellIndex)];
  // Rewriting the same cell leaves the generation alone, so a repeated identical screen causes no
  // new frame.
  if (slot == cell) return;
  slot = cell;
  // With 25 rows, indices 0 to 1999 count as visible.
  if (segment == displaySegment() && cellIndex < rows_ * columns) ++generation_;
}

std::uint16_t VideoMemory::cellAt(int row, int column) const {
  // Row 2, column 1 gives index 80.
  return peek(displaySegment(), (row - 1) * columns + (column - 1));
}

int VideoMemory::readStatusPort(int port) {
  lastPolledPort_ = port;
  // The toggle starts at 0, so the first read gives 0x09, the next 0x00; both ports share it.
  statusToggle_ ^= 1;
  return statusToggle_ ? 0x09 : 0x00;
}

void VideoMemory::setCursorShape(int startLine, int endLine) {
  cursorStart_ = startLine;
  cursorEnd_ = endLine;
  ++generation_;
}

void VideoMemory::setCursorPosition(int row0, int column0) {
  cursorRow0_ = row0;
  cursorColumn0_ = column0;
  ++generation_;
}

bool VideoMemory::cursorShown() const {
  return cursorRow0_ >= 0 && cursorRow0_ < rows_ && cursorColumn0_ >= 0 &&
         cursorColumn0_ < columns && (cursorStart_ & 0x20) == 0;
}

}  // namespace pc
