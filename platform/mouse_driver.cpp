/*
 * Turns host reports into the state a program polls: report() collects presses in latched_ and
 * deferred_, and state() hands them out and clears them. Changes of position, range or cursor
 * shape raise generation_, by which the machine knows that a new frame is due.
 */
#include "platform/mouse_driver.h"

#include <algorithm>

namespace pc {

int MouseDriver::reset(int& buttonCount) {
  if (!available_) {
    buttonCount = 0;
    return 0;
  }
  hideCounter_ = -1;
  latched_ = 0;
  deferred_ = 0;
  minX_ = 0;
  maxX_ = 639;
  minY_ = 0;
  maxY_ = 199;
  x_ = 320;
  y_ = 96;
  hardwareCursor_ = false;
  screenMask_ = 0x77FF;
  cursorMask_ = 0x7700;
  ++generation_;
  buttonCount = 3;
  return -1;
}

void MouseDriver::show() {
  // The counter stops at 0, so surplus shows are not saved up against a later hide.
  if (hideCounter_ < 0) ++hideCounter_;
  ++generation_;
}

void MouseDriver::hide() {
  --hideCounter_;
  ++generation_;
}

void MouseDriver::state(int& buttons, int& x, int& y) {
  // For a left press that came with a move, latched_ and deferred_ are both 1: this poll gives 0
  // and keeps the latch, the next gives 1 and clears it, even if the button is up by then.
  buttons = (buttons_ | latched_) & ~deferred_;
  latched_ &= deferred_;
  deferred_ = 0;
  x = x_;
  y = y_;
}

void MouseDriver::setPosition(int x, int y) {
  x_ = x;
  y_ = y;
  clampToRange();
  ++generation_;
}

void MouseDriver::setHorizontalRange(int minimum, int maximum) {
  // Ordered here because std::clamp needs its lower bound not to exceed the upper one.
  minX_ = std::min(minimum, maximum);
  maxX_ = std::max(minimum, maximum);
  clampToRange();
  ++generation_;
}

void MouseDriver::setVerticalRange(int minimum, int maximum) {
  minY_ = std::min(minimum, maximum);
  maxY_ = std::max(minimum, maximum);
  clampToRange();
  ++generation_;
}

void MouseDriver::setTextCursor(int type, int first, int second) {
  hardwareCursor_ = type == 1;
  screenMask_ = first & 0xFFFF;
  cursorMask_ = second & 0xFFFF;
  ++generation_;
}

std::uint16_t MouseDriver::overlay(std::uint16_t cell) const {
  // With the default masks, cell 0x0741 becomes 0x7041: the low byte stays and the attribute's
  // colours swap.
  return static_cast<std::uint16_t>((cell & screenMask_) ^ cursorMask_);
}

void MouseDriver::report(const MouseReport& report) {
  const int oldX = x_, oldY = y_;
  x_ = report.column0 * unitsPerCell;
  y_ = report.row0 * unitsPerCell;
  clampToRange();
  const int pressed = report.buttons & ~buttons_;
  // Compared after clamping, so a move that leaves the pointer at the same range edge defers
  // nothing.
  if (x_ != oldX || y_ != oldY) deferred_ |= pressed;
  latched_ |= pressed;
  buttons_ = report.buttons;
  ++generation_;
}

void MouseDriver::clampToRange() {
  x_ = std::clamp(x_, minX_, maxX_);
  y_ = std::clamp(y_, minY_, maxY_);
}

}  // namespace pc
