#pragma once
// Text from the programs' files written into a JSON report, one value per call.

#include <string>
#include <string_view>

namespace pc {

// `cp437` as a quoted JSON string in UTF-8: the codes 0x80..0xFF become their characters, the
// quote and the backslash are escaped, and every control code (0x00..0x1F, 0x7F) is written as
// \uXXXX (\n, \r and \t by their short names), so no control byte reaches the report.
std::string jsonString(std::string_view cp437);

}  // namespace pc
