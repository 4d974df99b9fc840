#pragma once
// The browser's frame over the selection screen: blank rows 2-24, the program title on row 1 and,
// on row 25, the cell's description and the legend of the browser's keys, whose words are also
// mouse targets.

#include <string>
#include <string_view>

namespace kv {

void drawBrowserFrame(std::string_view description);

// The column of the program title on row 1: the title centred on the 80 columns.
int browserTitleColumn();

// The key that a left click on row 25 at this column stands for; empty off the legend's words.
std::string legendKeyAt(int column);

}  // namespace kv
