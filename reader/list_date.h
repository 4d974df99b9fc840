#pragma once
// The dates of file lists, written mm-dd-yy as on an FMS entry line: a two-digit year 80-99 is
// 1980-1999 and 00-79 is 2000-2079. Dates compare in calendar order.

#include <compare>
#include <optional>
#include <string_view>

namespace kv {

struct ListDate {
  int year;   // 1980-2079
  int month;  // 1-12
  int day;    // 1-31, within the month
  auto operator<=>(const ListDate&) const = default;
};

// Exactly eight characters "mm-dd-yy" naming a day of the calendar, or nothing.
std::optional<ListDate> parseListDate(std::string_view text);

}  // namespace kv
