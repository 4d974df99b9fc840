#pragma once
// Upper-case folding of the search: a-z and the code page 437 letters with a capital twin
// (ä ö ü é ñ å ç) become capitals; every other byte stays as it is.

#include <array>
#include <string>
#include <string_view>

namespace kv {

constexpr std::array<unsigned char, 256> makeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 'a' + 'A');
  constexpr int pairs[][2] = {{132, 142}, {148, 153}, {129, 154}, {130, 144},
                              {164, 165}, {134, 143}, {135, 128}};
  for (const auto& pair : pairs) table[pair[0]] = static_cast<unsigned char>(pair[1]);
  return table;
}

inline constexpr std::array<unsigned char, 256> upperTable = makeUpperTable();

inline unsigned char upperCp437(unsigned char c) {
  return upperTable[c];
}
std::string toUpperCp437(std::string_view text);

}  // namespace kv
