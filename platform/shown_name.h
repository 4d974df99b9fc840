#pragma once
// A file name as messages and reports give it. Names built from files (a catalog's fields, a
// master's chain line) may be thousands of characters long; a line of a report or of standard
// error shows at most shownNameLength of them, a longer name its start and "...".

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

inline constexpr std::size_t shownNameLength = 200;

// `name` itself, or its first shownNameLength - 3 characters and "...".
std::string shownName(std::string_view name);

}  // namespace pc
