#pragma once
// The stack of framed pop-up windows and the attention beep.

#include <string_view>

namespace kv {

extern int windowCount;

void initWindows();  // allocates the stack and the save pool; called once at start-up
void openWindow(int row, int column, int height, int width, int attribute, int frameStyle,
                int shadow, int explode);
void drawBox(int row, int column, int height, int width, int attribute, int frameStyle);
void windowTitle(int position, std::string_view text);
void clearWindow();
void printInWindow(int relRow, int relColumn, std::string_view text);
void closeWindow();
void beep();  // 54 Hz for one timer tick

}  // namespace kv
