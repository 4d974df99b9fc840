#pragma once
// The mouse driver behind interrupt 33h, functions 0, 1, 2, 3, 4, 7, 8 and 0Ah, over the host's
// mouse reports. Positions are in mouse units, 8 to a text cell, from 0 at the top-left cell.

#include <cstdint>

#include "platform/backend.h"

namespace pc {

class MouseDriver {
 public:
  static constexpr int unitsPerCell = 8;

  // The interrupt vector 33h is non-zero only when the host can report a mouse.
  bool vectorInstalled() const { return available_; }
  void setAvailable(bool available) { available_ = available; }

  // Function 0: reset. Returns -1 (present) or 0 and the button count; hides the pointer,
  // centres it, clears the range, forgets presses not yet polled and restores the default
  // software cursor.
  int reset(int& buttonCount);
  void show();  // function 1: the hide counter moves towards 0; shown at 0
  void hide();  // function 2: nested hides need as many shows
  // Function 3: buttons (bit 0 left, 1 right, 2 middle) and position. A press that was released
  // before any poll saw it is still reported once, so quick clicks are never lost. A press that
  // arrives together with a move (a terminal that reports no motion, only clicks) is held back
  // for one poll, so the program sees the pointer arrive before the button goes down.
  void state(int& buttons, int& x, int& y);
  void setPosition(int x, int y);                     // function 4, kept within the range
  void setHorizontalRange(int minimum, int maximum);  // function 7
  void setVerticalRange(int minimum, int maximum);    // function 8
  // Function 0Ah: type 0 = software cursor (screen mask, cursor mask), 1 = hardware cursor
  // (first and last scan line).
  void setTextCursor(int type, int first, int second);

  bool pointerShown() const { return available_ && hideCounter_ == 0; }
  // A button is held, or a press waits for the next poll of function 3.
  bool buttonsBusy() const { return (buttons_ | latched_) != 0; }
  bool hardwareCursor() const { return hardwareCursor_; }
  int hardwareFirstLine() const { return screenMask_; }
  int hardwareLastLine() const { return cursorMask_; }
  int pointerColumn0() const { return x_ / unitsPerCell; }
  int pointerRow0() const { return y_ / unitsPerCell; }
  // The cell as the software cursor shows it: (cell AND screen mask) XOR cursor mask.
  std::uint16_t overlay(std::uint16_t cell) const;

  // From the back end.
  void report(const MouseReport& report);
  int hideCounter() const { return hideCounter_; }

 private:
  void clampToRange();
  bool available_ = false;
  int hideCounter_ = -1;
  int x_ = 320;
  int y_ = 96;
  int buttons_ = 0;
  int latched_ = 0;
  int deferred_ = 0;
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  bool hardwareCursor_ = false;
  int screenMask_ = 0x77FF;
  int cursorMask_ = 0x7700;
  std::uint64_t generation_ = 0;

 public:
  std::uint64_t generation() const { return generation_; }
};

}  // namespace pc
