#pragma once
// The DOS console as the programs' text output sees it: a cursor position, a colour pair and
// text written at the cursor. Every byte is a glyph (nothing is a control code); the bell is a
// call of its own. Writing the last cell of the screen never scrolls: the wrap is held until the
// next character, as a DOS console holds it.

#include <string_view>

namespace pc {

class Machine;

class Console {
 public:
  explicit Console(Machine& machine) : machine_(machine) {}

  void locate(int row, int column);  // 1-based
  void setColours(int foreground, int background);
  // Writes text at the cursor in the current colours; the cursor advances, wraps after column
  // 80 and scrolls the screen up when it wraps past the last row.
  void write(std::string_view text);
  // Moves to column 1 of the next row, scrolling when the cursor is on the last row.
  void newLine();
  void bell();  // the bell character: sounds, moves nothing

  int row() const { return row_; }
  int column() const { return column_; }
  // The screen attribute of the colour pair, as the text modes build it: a background of 8-15
  // sets the blink bit like a blinking foreground (16-31) does.
  int attribute() const {
    return ((background_ & 15) << 4) | (foreground_ & 15) | (foreground_ & 16 ? 0x80 : 0);
  }

 private:
  void scrollUp();
  Machine& machine_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
};

}  // namespace pc
