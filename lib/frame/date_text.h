#pragma once
// Today's date in the frame's short form, for example "Mar 07/92".

#include <string>
#include <string_view>

namespace kv {

void dateText(std::string& text);
std::string dateTextOf(std::string_view mmddyyyy);  // the same for a given DOS date text

}  // namespace kv
