/*
 * Parses a date in steps, each of which makes the next one valid: the shape, then month and year,
 * then the day.
 */
#include "reader/list_date.h"

namespace kv {

namespace {

int twoDigits(std::string_view text) {
  // The -1000 makes the whole number negative whichever digit is bad: "9x" gives 90 - 1000 = -910,
  // which the range tests refuse.
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1000; };
  return digit(text[0]) * 10 + digit(text[1]);
}

bool leapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int month, int year) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::optional<ListDate> parseListDate(std::string_view text) {
  if (text.size() != 8 || text[2] != '-' || text[5] != '-') return std::nullopt;
  const int month = twoDigits(text.substr(0, 2));
  const int day = twoDigits(text.substr(3, 2));
  const int yy = twoDigits(text.substr(6, 2));
  if (month < 1 || month > 12 || yy < 0) return std::nullopt;
  const int year = yy >= 80 ? 1900 + yy : 2000 + yy;
  // The month must be known to be 1-12 here, as daysIn uses it as an index.
  if (day < 1 || day > daysIn(month, year)) return std::nullopt;
  return ListDate{year, month, day};
}

}  // namespace kv
