/*
 * Checks that formatUsing lays numbers out by a picture: right-aligned, with commas where the
 * picture has them, and whole behind a percent sign when they do not fit.
 */
#include "splitter/print_using.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintUsing, RightAlignedWithThousandsAndPercentWhenTooWide) {
  struct Case {
    std::string_view picture;
    std::int64_t value;
    const char* shown;
  };
  // The counter picture is seven characters wide and a minus sign takes one: -12,345 just fills
  // it, while -123,456 needs eight and gets the percent sign.
  const Case cases[] = {
      {kv::counterPicture, 0, "      0"},
      {kv::counterPicture, 7, "      7"},
      {kv::counterPicture, 999, "    999"},
      {kv::counterPicture, 1234, "  1,234"},
      {kv::counterPicture, 999999, "999,999"},
      {kv::counterPicture, 1000000, "%1,000,000"},
      {kv::counterPicture, 5000000, "%5,000,000"},
      {kv::counterPicture, -12, "    -12"},
      {kv::counterPicture, -12345, "-12,345"},
      {kv::counterPicture, -123456, "%-123,456"},
      {kv::twoDigitPicture, 5, " 5"},
      {kv::twoDigitPicture, 55, "55"},
      {kv::twoDigitPicture, 100, "%100"},
      {"###", 1234, "%1234"},
  };
  for (const Case& c : cases) EXPECT_EQ(kv::formatUsing(c.picture, c.value), c.shown) << c.value;
}

}  // namespace
