/*
 * Keeps a cursor and a colour pair and writes text as character cells straight into the displayed
 * video memory. Writing, wrapping and scrolling share that cursor, and the screen is asked to
 * refresh once per write.
 */
#include "platform/console.h"

#include "platform/machine.h"

namespace pc {

void Console::locate(int row, int column) {
  row_ = row;
  column_ = column;
}

void Console::setColours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void Console::write(std::string_view text) {
  auto& video = machine_.video;
  for (unsigned char c : text) {
    // Column 81 means that the row is full; the wrap happens only when another character comes.
    if (column_ > VideoMemory::columns) newLine();
    const int index = (row_ - 1) * VideoMemory::columns + (column_ - 1);
    // The character is the low byte and the attribute the high one; an unsigned c keeps codes from
    // 0x80 up from spilling into the attribute.
    video.poke(video.displaySegment(), index, static_cast<std::uint16_t>(c | (attribute() << 8)));
    ++column_;
  }
  machine_.presentSoon();
}

void Console::newLine() {
  column_ = 1;
  if (row_ >= machine_.video.rows()) {
    scrollUp();
    row_ = machine_.video.rows();
  } else {
    ++row_;
  }
}

void Console::scrollUp() {
  auto& video = machine_.video;
  const auto segment = video.displaySegment();
  const int cells = video.rows() * VideoMemory::columns;
  // Going upwards through memory, each cell is read before the copy from the row below overwrites
  // it.
  for (int i = VideoMemory::columns; i < cells; ++i) {
    video.poke(segment, i - VideoMemory::columns, video.peek(segment, i));
  }
  const auto blank = static_cast<std::uint16_t>(' ' | (attribute() << 8));
  for (int i = cells - VideoMemory::columns; i < cells; ++i) video.poke(segment, i, blank);
}

void Console::bell() {
  machine_.speaker.bell();
}

}  // namespace pc
