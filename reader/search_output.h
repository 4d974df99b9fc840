#pragma once
// The catalog search's text for scripts: the search text taken from the locale's character set
// into code page 437, and each hit written as "FILE:N:LINE" in the locale's character set or as
// one line of JSON. Code page 437 text goes out as the screen shows it, glyph for glyph: as UTF-8
// in a UTF-8 locale (JSON is always UTF-8); in any other locale its printable ASCII stays and
// every other code becomes "?". No control byte reaches the output.

#include <optional>
#include <string>
#include <string_view>

#include "reader/catalog_search.h"

namespace kv {

// The text in code page 437, or nothing when a character has no code page 437 form (or, outside
// a UTF-8 locale, is not printable ASCII). Control characters are refused too.
std::optional<std::string> searchTextToCp437(std::string_view text, bool utf8Locale);

std::string shownText(std::string_view cp437, bool utf8Locale);

// One output line, with its line feed.
std::string hitLine(const CatalogHit& hit, bool utf8Locale);
std::string hitJson(const CatalogHit& hit);

}  // namespace kv
