#pragma once
// DOS wildcard patterns for one name: "*" any run of characters, "?" exactly one, letters
// compared case-blind (ASCII). As on DOS, a pattern ending in ".*" also matches the name without
// that extension, so "*.*" matches every name and "README.*" matches "README".

#include <string_view>

namespace pc {

bool matchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace pc
