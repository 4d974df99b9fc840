/*
 * Passes the program's mouse calls to the machine's driver and converts between its coordinates
 * and text rows and columns counted from 1. mouseDetect has to succeed first: it alone sets
 * present_, without which show, hide, position, range, cursor and poll return at once. mousePoll
 * then copies the driver's state into the object, where callers read it, and mouseButtonKey turns
 * a button state into a key string.
 */
#include "lib/input/mouse.h"

#include <algorithm>

#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr int cellUnits = pc::MouseDriver::unitsPerCell;
constexpr int blinkBit = 0x8000;

pc::MouseDriver& driver() {
  return pc::machine().mouse;
}

// Software cursor masks of shapes 1-13, before the blink bit is set.
constexpr int shapeCount = 13;
// Entry 0 is a filler so that a shape number indexes directly. The low byte is a character and the
// high byte its attribute: shape 2 without blink becomes 0x0718.
constexpr int cursorMasks[shapeCount + 1] = {0,      0xF800, 0x8718, 0x8719, 0x871B,
                                             0x871A, 0x871E, 0x871F, 0x8711, 0x8710,
                                             0x8704, 0x8716, 0x8709, 0x8707};

int withBlink(int cursorMask, int blink) {
  return blink != 0 ? (cursorMask | blinkBit) : (cursorMask & ~blinkBit);
}

}  // namespace

int Mouse::mouseDetect() {
  if (!driver().vectorInstalled()) return 0;
  int buttons = 0;
  if (driver().reset(buttons) == 0) return 0;
  present_ = true;
  return -1;
}

void Mouse::mouseReset(int& present, int& buttons) {
  present = driver().reset(buttons);
}

void Mouse::mouseShow() {
  if (present_) driver().show();
}

void Mouse::mouseHide() {
  if (present_) driver().hide();
}

void Mouse::mouseSetPosition(int x, int y) {
  if (present_) driver().setPosition(x, y);
}

void Mouse::mouseSetRange(int left, int right, int top, int bottom) {
  if (!present_) return;
  driver().setHorizontalRange(left, right);
  driver().setVerticalRange(top, bottom);
}

void Mouse::mouseSetTextCursor(int blink, int shape, int first, int second) {
  if (!present_) return;
  driver().hide();
  if (shape == 0) {
    driver().setTextCursor(1, first, second);
  } else if (shape >= 1 && shape <= shapeCount) {
    // The driver ANDs the cell with this mask, then XORs in the cursor mask: 0x77FF keeps the
    // character underneath, 0x7000 only its background colour.
    const int screenMask = shape == 1 ? 0x77FF : 0x7000;
    driver().setTextCursor(0, screenMask, withBlink(cursorMasks[shape], blink));
  } else if (shape > shapeCount) {
    driver().setTextCursor(0, first, withBlink(second, blink));
  }
  driver().show();
}

void Mouse::mousePoll() {
  if (!present_) return;
  int buttons = 0;
  driver().state(buttons, x_, y_);
  // A release leaves click_ alone, so a short press survives later polls until clearClick.
  if (buttons != 0) click_ = buttons;
  buttons_ = buttons;
}

int columnToMouseX(int column) {
  return cellUnits * std::max(column - 1, 0);
}
int rowToMouseY(int row) {
  return cellUnits * std::max(row - 1, 0);
}
int mouseXToColumn(int x) {
  return x / cellUnits + 1;
}
int mouseYToRow(int y) {
  return y / cellUnits + 1;
}

std::string mouseButtonKey(int buttons) {
  if (buttons == buttonRight) return keyEsc;
  if (buttons == buttonLeft) return keyEnter;
  if (buttons == buttonMiddle || buttons == buttonBoth) return keyF1;
  return {};
}

}  // namespace kv
