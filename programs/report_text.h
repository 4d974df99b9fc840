#pragma once
// Text from the programs' files (code page 437) as it goes into a report on standard output:
// UTF-8, each code as the glyph the screen shows for it, so no control byte from a file reaches
// the output.

#include <string>
#include <string_view>

namespace pc {

std::string utf8FromCp437(std::string_view text);

// A JSON string, quotes included, of code page 437 text: the glyphs in UTF-8, with `"`, `\` and
// any control code escaped.
std::string jsonString(std::string_view cp437Text);

}  // namespace pc
