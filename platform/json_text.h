#pragma once
// Text from the programs' files written into a JSON report, one value per call.

#include <string>
#include <string_view>

namespace pc {

// `cp437` as a quoted JSON string in UTF-8, every code as the glyph the screen shows for it
// (control codes included, so no control byte reaches the report); the quote and the backslash
// are escaped.
std::string jsonString(std::string_view cp437);

}  // namespace pc
