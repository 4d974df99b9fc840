#pragma once
// Code page 437, the PC's character set: every one of the 256 codes has a printable glyph, so no
// screen byte ever reaches the terminal as a control code.

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// The UTF-8 text of the glyph of `code` (0x00 is a blank).
std::string_view cp437Glyph(std::uint8_t code);

// Text of code page 437 in UTF-8 as the screen shows it: every byte its glyph.
std::string utf8FromCp437(std::string_view bytes);

// The code 0x80..0xFF whose glyph is `codePoint`, or -1. Typed text only maps onto the upper
// half: the glyphs of 0x00..0x1F and 0x7F stand for control keys, not characters.
int cp437UpperFromUnicode(char32_t codePoint);

}  // namespace pc
