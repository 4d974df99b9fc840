/*
 * Finds what to highlight in a hit's line: the needle's first match or, with an empty needle, the
 * 8 bytes from column 23, which takes a line of at least 31 bytes.
 */
#include "reader/screen_query.h"

#include "reader/cp437_upper.h"
#include "reader/folded_finder.h"

namespace kv {

namespace {

constexpr std::size_t dateColumn = 23;
constexpr std::size_t dateLength = 8;

}  // namespace

std::optional<MatchSpan> matchIn(const ScreenQuery& query, std::string_view shownLine) {
  if (query.needle.empty()) {
    if (shownLine.size() < dateColumn + dateLength) return std::nullopt;
    return MatchSpan{dateColumn, std::string(shownLine.substr(dateColumn, dateLength))};
  }
  const std::size_t at = findFrom(toUpperCp437(shownLine), query.needle, 1);
  if (at == 0) return std::nullopt;
  // findFrom counts from 1, with 0 for no match; the span counts from 0.
  return MatchSpan{at - 1, query.needle};
}

}  // namespace kv
