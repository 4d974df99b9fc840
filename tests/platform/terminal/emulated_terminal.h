/*
 * Turns a byte stream back into a grid of cells that a test can compare. apply() walks the bytes,
 * giving escapes to sequence() and the rest to put(), which stamps the current pen on the cell
 * under the cursor. Grid, pen and cursor carry over from one apply() call to the next, but a
 * sequence or glyph has to be complete within a single call. Problems are reported with
 * ADD_FAILURE(), so parsing goes on after them.
 */
#pragma once
// A small model of a terminal for checking the writer's output: applies cursor moves, clears,
// SGR and UTF-8 glyphs to a grid, with autowrap off (the cursor stays in the last column). Any
// other control byte or sequence fails the test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/utf8.h"

// The defaults are a blank cell as it looks after SGR 0. Equality covers the glyph, both colours
// and the four flags.
struct EmulatedCell {
  std::string glyph = " ";
  int foreground = -1;  // PC colour number, -1 the terminal's default
  int background = -1;
  bool bold = false, underline = false, blink = false, reverse = false;
  bool operator==(const EmulatedCell&) const = default;
};

class EmulatedTerminal {
 public:
  EmulatedTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

  // Row-major and without a bounds check: both indices are 0-based and must lie inside the grid.
  const EmulatedCell& at(int row0, int column0) const {
    return cells_[static_cast<std::size_t>(row0 * columns_ + column0)];
  }
  // Glyphs are UTF-8 strings, so the result can have more bytes than the row has columns.
  std::string rowText(int row0) const {
    std::string text;
    for (int column0 = 0; column0 < columns_; ++column0) text += at(row0, column0).glyph;
    return text;
  }
  bool cursorVisible = true;
  int cursorRow0 = 0, cursorColumn0 = 0;
  int cursorStyle = 0;  // the last DECSCUSR value

  void apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = sequence(bytes, i);
      } else if (byte < 0x20 || byte == 0x7f) {
        ADD_FAILURE() << "control byte " << int{byte} << " written";
        ++i;
      } else {
        // The whole encoded character goes into one cell, and the index moves on by the same
        // length.
        const std::size_t length = byte < 0x80 ? 1 : pc::decodeUtf8(bytes.substr(i)).length;
        put(std::string(bytes.substr(i, length)));
        i += length;
      }
    }
  }

 private:
  // Swaps bits 0 and 2, since SGR has red in bit 0 and PC colours have blue there. SGR 3 (yellow)
  // is binary 011 and becomes 110, PC colour 6.
  static int fromSgrIndex(int index) {
    return (index & 2) | ((index & 1) << 2) | ((index & 4) >> 2);
  }

  // Only exact matches count: 170, 85, 0 is colour 6. The failure value -2 differs from both the
  // palette numbers and -1, the default colour.
  static int fromRgb(int red, int green, int blue) {
    static const int palette[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    for (int colour = 0; colour < 16; ++colour) {
      if (palette[colour][0] == red && palette[colour][1] == green && palette[colour][2] == blue)
        return colour;
    }
    ADD_FAILURE() << "colour not in the VGA palette";
    return -2;
  }

  // Cursor moves are not clamped, so the position is checked here, before the cell is touched. In
  // the last column the cursor stays put and the next glyph overwrites this one.
  void put(const std::string& glyph) {
    if (cursorRow0 >= rows_ || cursorColumn0 >= columns_) {
      ADD_FAILURE() << "glyph written outside the terminal";
      return;
    }
    EmulatedCell& cell = cells_[static_cast<std::size_t>(cursorRow0 * columns_ + cursorColumn0)];
    cell = pen_;
    cell.glyph = glyph;
    if (cursorColumn0 < columns_ - 1) ++cursorColumn0;
  }

  // Returns the index of the first byte after the sequence. When the escape is not followed by
  // '[', only the escape is skipped and the next bytes are read as ordinary input.
  std::size_t sequence(std::string_view bytes, std::size_t start) {
    if (start + 1 >= bytes.size() || bytes[start + 1] != '[') {
      ADD_FAILURE() << "escape without CSI";
      return start + 1;
    }
    std::size_t i = start + 2;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3f) ++i;
    if (i >= bytes.size()) {
      ADD_FAILURE() << "sequence cut off";
      return i;
    }
    const std::string parameters(bytes.substr(start + 2, i - start - 2));
    const char final = bytes[i];
    // One zero is there from the start, so an empty parameter reads as 0: "\x1b[m" is a reset.
    // Characters other than digits and ';' are ignored here, and private forms are recognised
    // later by comparing the whole parameter string.
    std::vector<int> n(1, 0);
    for (char c : parameters) {
      if (c == ';') n.push_back(0);
      if (c >= '0' && c <= '9') n.back() = n.back() * 10 + (c - '0');
    }
    // Positions are 1-based, and a missing or zero value means 1: "12;40" gives row 11 and column
    // 39, counted from 0.
    if (final == 'H') {
      cursorRow0 = std::max(n[0], 1) - 1;
      cursorColumn0 = (n.size() > 1 ? std::max(n[1], 1) : 1) - 1;
    } else if (final == 'J' && n[0] == 2) {
      // Cleared cells take the pen's colours but not its bold, underline, blink or reverse. The
      // cursor stays where it is.
      for (EmulatedCell& cell : cells_) cell = EmulatedCell{" ", pen_.foreground, pen_.background};
    } else if (final == 'm') {
      sgr(n);
    } else if (parameters == "?25" && (final == 'h' || final == 'l')) {
      // The space before 'q' belongs to the command and was collected with the parameters, so "5
      // q" gives style 5.
      cursorVisible = final == 'h';
    } else if (final == 'q' && !parameters.empty() && parameters.back() == ' ') {
      cursorStyle = n[0];
    } else {
      ADD_FAILURE() << "unexpected sequence CSI " << parameters << final;
    }
    return i + 1;
  }

  void sgr(const std::vector<int>& n) {
    // Parameters act from left to right on the pen: 0;1;37;44 resets it, then sets bold,
    // foreground 7 and background 1 (SGR 4 with its bits swapped).
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int p = n[k];
      if (p == 0)
        pen_ = EmulatedCell{};
      else if (p == 1)
        pen_.bold = true;
      else if (p == 22)
        pen_.bold = false;
      else if (p == 4)
        pen_.underline = true;
      else if (p == 24)
        pen_.underline = false;
      else if (p == 5)
        pen_.blink = true;
      else if (p == 25)
        pen_.blink = false;
      else if (p == 7)
        pen_.reverse = true;
      else if (p == 27)
        pen_.reverse = false;
      else if (p >= 30 && p <= 37)
        pen_.foreground = fromSgrIndex(p - 30);
      else if (p >= 90 && p <= 97)
        pen_.foreground = 8 + fromSgrIndex(p - 90);
      else if (p >= 40 && p <= 47)
        pen_.background = fromSgrIndex(p - 40);
      else if (p >= 100 && p <= 107)
        pen_.background = 8 + fromSgrIndex(p - 100);
      else if (p == 39)
        pen_.foreground = -1;
      else if (p == 49)
        pen_.background = -1;
      else if ((p == 38 || p == 48) && k + 4 < n.size() && n[k + 1] == 2) {
        (p == 38 ? pen_.foreground : pen_.background) = fromRgb(n[k + 2], n[k + 3], n[k + 4]);
        // Skips the 2 and the three components, and the loop's own step then reaches the next
        // parameter. In 38;2;255;255;85;48 the index goes from 0 to 5, the 48.
        k += 4;
      } else {
        ADD_FAILURE() << "unexpected SGR " << p;
      }
    }
  }

  int columns_;
  int rows_;
  std::vector<EmulatedCell> cells_;
  // Attributes for the glyphs to come. Its own glyph stays a space, as put() sets the glyph on the
  // cell only.
  EmulatedCell pen_;
};
