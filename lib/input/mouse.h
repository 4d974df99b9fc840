#pragma once
// Mouse support over the interrupt 33h driver: the program's side of it, owned by the run.

#include <string>

namespace kv {

// Button states as the driver reports them.
inline constexpr int buttonLeft = 1, buttonRight = 2, buttonBoth = 3, buttonMiddle = 4;

class Mouse {
 public:
  // -1 when a driver answers the reset (the mouse is then present), else 0.
  int mouseDetect();
  void mouseReset(int& present, int& buttons);
  // Show, hide, position, range and cursor do nothing until a detection found the driver.
  void mouseShow();
  void mouseHide();
  void mouseSetPosition(int x, int y);
  void mouseSetRange(int left, int right, int top, int bottom);
  void mouseSetTextCursor(int blink, int shape, int first, int second);
  // Reads the position and the buttons; buttons held are kept as the click until it is taken.
  void mousePoll();

  bool mousePresent() const { return present_; }
  int mouseX() const { return x_; }
  int mouseY() const { return y_; }
  int mouseButtons() const { return buttons_; }
  int mouseClick() const { return click_; }
  void clearClick() { click_ = 0; }

 private:
  bool present_ = false;
  int x_ = 0, y_ = 0, buttons_ = 0, click_ = 0;
};

int columnToMouseX(int column);
int rowToMouseY(int row);
int mouseXToColumn(int x);
int mouseYToRow(int y);
std::string mouseButtonKey(int buttons);

}  // namespace kv
