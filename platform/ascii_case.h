#pragma once
// ASCII case folding, the one the DOS names, the settings and the keys use: a-z to A-Z, every
// other byte (code page 437 letters included) as it is, whatever the locale.

#include <string>
#include <string_view>

namespace pc {

constexpr char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string asciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = asciiUpper(c);
  return upper;
}

}  // namespace pc
