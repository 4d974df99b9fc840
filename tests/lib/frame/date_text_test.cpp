/*
 * Checks that a month-day-year date becomes a nine-character text with a month name, and that the
 * current date is taken from the machine.
 */
#include "lib/frame/date_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"

namespace {

TEST(DateText, MonthNameDaySlashYear) {
  struct Case {
    const char* dos;
    const char* text;
  };
  // A month of 00, 13 or "xx" falls back to December, so "13-15-1995" gives "Dec 15/95".
  for (const Case c : {Case{"03-07-1992", "Mar 07/92"}, Case{"12-31-1999", "Dec 31/99"},
                       Case{"01-01-2000", "Jan 01/00"}, Case{"11-30-2024", "Nov 30/24"},
                       Case{"00-15-1995", "Dec 15/95"}, Case{"13-15-1995", "Dec 15/95"},
                       Case{"xx-15-1995", "Dec 15/95"}}) {
    const std::string text = kv::dateTextOf(c.dos);
    EXPECT_EQ(text, c.text) << c.dos;
    EXPECT_EQ(text.size(), 9u);
  }
}

TEST(DateText, ComesFromTheSystemDate) {
  TestMachine t;
  t.backend->setDate(2001, 9, 4);
  // The old content shows that dateText replaces the string instead of appending to it.
  std::string text = "old";
  kv::dateText(text);
  EXPECT_EQ(text, "Sep 04/01");
}

}  // namespace
