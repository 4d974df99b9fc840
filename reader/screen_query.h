#pragma once
// What S and N on the catalog screen ask the whole catalog: a text (folded to capitals, as the
// browser's search folds it) or the entry lines dated on or after a day, and where a hit's match
// stands in its line, to be shown in 0 on 15.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "reader/list_date.h"

namespace kv {

struct ScreenQuery {
  std::string needle;             // folded to capitals; empty with a date
  std::optional<ListDate> since;  // only entry lines dated on or after it
};

struct MatchSpan {
  std::size_t column = 0;  // in the shown line, from 0
  std::string text;        // what is written there: the folded text, or the line's date
};

// The first match of the text in the shown line, or the date columns; nothing when the part of
// the line given does not hold it.
std::optional<MatchSpan> matchIn(const ScreenQuery& query, std::string_view shownLine);

}  // namespace kv
