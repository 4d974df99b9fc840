#pragma once
// How the browser and the search turn a directory file's bytes into screen text: line feeds are
// dropped and carriage returns become blanks; every other byte stays a glyph.

#include <string>
#include <string_view>

namespace kv {

inline constexpr char lineFeed = 10;
inline constexpr char carriageReturn = 13;

std::string withLineEndsHandled(std::string_view bytes);

}  // namespace kv
