#pragma once
// Mouse support over the interrupt 33h driver.

#include <string>

namespace kv {

extern bool mousePresent;
extern int mouseButtonCount;
extern int mouseX, mouseY, mouseButtons, mouseClick;
extern int buttonLeft, buttonRight, buttonMiddle, buttonBoth;

void initMouseState();  // start-up: not present, the button values set
int mouseDetect();
void mouseReset(int& present, int& buttons);
void mouseShow();
void mouseHide();
void mouseSetPosition(int x, int y);
void mouseSetRange(int left, int right, int top, int bottom);
void mouseSetTextCursor(int blink, int shape, int first, int second);
void mousePoll();
int columnToMouseX(int column);
int rowToMouseY(int row);
int mouseXToColumn(int x);
int mouseYToRow(int y);
std::string mouseButtonKey(int buttons);

}  // namespace kv
