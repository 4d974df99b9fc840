#pragma once
// Mouse support over the interrupt 33h driver: the program's side of it, owned by the run.

#include <string>

namespace kv {

// Button states as the driver reports them.
inline constexpr int leftButton = 1, rightButton = 2, bothButtons = 3, middleButton = 4;

class Mouse {
 public:
  // -1 when a driver answers the reset (the mouse is then present), else 0.
  int detect();
  void reset(int& present, int& buttons);
  // Show, hide, position, range and cursor do nothing until a detection found the driver.
  void show();
  void hide();
  void setPosition(int x, int y);
  void setRange(int left, int right, int top, int bottom);
  void setTextCursor(int blink, int shape, int first, int second);
  // Reads the position and the buttons; buttons held are kept as the click until it is taken.
  void poll();

  bool present() const { return present_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int buttons() const { return buttons_; }
  int click() const { return click_; }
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
