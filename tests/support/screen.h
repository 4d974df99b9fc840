#pragma once
// The emulated screen read back in tests: a frame as a back end was handed it, or screen memory
// as it stands. Rows and columns count from 1, as the programs count them; characters are code
// page 437 bytes. A test may compare one cell, a run of text, a whole row or a block of rows.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/mouse_driver.h"
#include "platform/screen_frame.h"
#include "platform/video_memory.h"

struct Screen : pc::ScreenFrame {
  Screen(pc::ScreenFrame frame) : pc::ScreenFrame(std::move(frame)) {}
  // What screen memory shows, without the mouse pointer.
  explicit Screen(const pc::VideoMemory& video) : Screen(pc::composeFrame(video, {})) {}

  std::uint16_t cellAt(int row, int column) const { return cell(row - 1, column - 1); }
  int charAt(int row, int column) const { return cellAt(row, column) & 0xFF; }
  int attr(int row, int column) const { return cellAt(row, column) >> 8; }
  // `length` characters from (row, column) on, row after row.
  std::string text(int row, int column, std::size_t length) const {
    const std::size_t start = static_cast<std::size_t>((row - 1) * columns + column - 1);
    std::string characters;
    for (std::size_t i = 0; i < length; ++i) {
      characters.push_back(static_cast<char>(cells.at(start + i) & 0xFF));
    }
    return characters;
  }
  std::string row(int row) const { return text(row, 1, columns); }
  // Rows `first` to `last` as the terminal draws them, in UTF-8, each followed by "\n": a block
  // of the screen to compare with one literal. NUL shows as "␀", so that it differs from a
  // blank.
  std::string lines(int first, int last) const {
    std::string block;
    for (int r = first; r <= last; ++r) {
      for (const char code : row(r)) {
        block += code == '\0' ? "␀" : pc::cp437Glyph(static_cast<std::uint8_t>(code));
      }
      block += '\n';
    }
    return block;
  }
  int pointerColumn() const { return pointer.column0 + 1; }
  int pointerRow() const { return pointer.row0 + 1; }
};

inline std::string repeated(std::size_t count, unsigned char glyph) {
  return std::string(count, static_cast<char>(glyph));
}
