#pragma once
// The one-line field editor behind every typed input.

#include <string>
#include <string_view>

namespace kv {

extern bool overwriteMode;  // Ins toggles it; kept for the whole run

void editField(int maxLen, int width, std::string_view allowed, int row, int column, int attr,
               std::string_view exitKeys, int options, std::string& text, int& changed,
               int& exitCode);
void editBeep();  // 540 Hz then 380 Hz, half a tick each

}  // namespace kv
