#pragma once
// The stack of framed pop-up windows and the attention beep.

#include <string_view>

namespace kv {

int windowCount();  // the windows open now

void initWindows();  // allocates the stack and the save pool; called once at start-up
// A window to open: its framed box (rows and columns from 1), the frame style drawBox draws,
// the shadow (1 on its left, 2 on its right, any other value none) and whether it opens growing
// from its centre (explode 1) or at once (any other value).
struct WindowLayout {
  int row = 0, column = 0, height = 0, width = 0;
  int attribute = 0;
  int frameStyle = 0;
  int shadow = 0;
  int explode = 0;
};
void openWindow(const WindowLayout& window);
void drawBox(int row, int column, int height, int width, int attribute, int frameStyle);
void windowTitle(int position, std::string_view text);
void clearWindow();
void printInWindow(int relRow, int relColumn, std::string_view text);
void closeWindow();
void beep();  // 54 Hz for one timer tick

}  // namespace kv
