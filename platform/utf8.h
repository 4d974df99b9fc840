#pragma once
// UTF-8 decoding of single characters, for typed text and the glyph tables.

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// The outcome of reading one character from the front of a byte string.
struct Utf8Read {
  enum Status { character, incomplete, invalid } status;
  char32_t codePoint;  // when status is character
  std::size_t length;  // bytes the character takes; 1 when invalid
};

// Reads one multi-byte character (lead byte 0xC2..0xF4). Overlong forms, surrogates and values
// past U+10FFFF are invalid; a valid prefix cut short by the end of `bytes` is incomplete.
Utf8Read decodeUtf8(std::string_view bytes);

}  // namespace pc
