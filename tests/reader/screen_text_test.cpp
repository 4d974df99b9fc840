// Line-end handling, case folding and the position indicator's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/cp437_upper.h"
#include "reader/line_ends.h"
#include "reader/position_indicator.h"

namespace {

TEST(LineEnds, LineFeedsGoAndCarriageReturnsBecomeBlanks) {
  EXPECT_EQ(kv::withLineEndsHandled("AB\r\nCD\r\n"), "AB CD ");
  EXPECT_EQ(kv::withLineEndsHandled("\n\nA\rB\n"), "A B");
  EXPECT_EQ(kv::withLineEndsHandled(""), "");
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  const std::string handled = kv::withLineEndsHandled(everyByte);
  // Of the 256 values only the line feed is dropped. Every byte after it moves down one place, so
  // escape, 27, is found at 26.
  ASSERT_EQ(handled.size(), 255u);
  EXPECT_EQ(handled[12], ' ');     // the CR, one place earlier for the dropped LF
  EXPECT_EQ(handled[26], '\x1b');  // escape stays a glyph
  EXPECT_EQ(static_cast<unsigned char>(handled[254]), 255);
}

TEST(Cp437Upper, FoldsLettersAndTheSevenAccentedPairs) {
  EXPECT_EQ(kv::toUpperCp437("abc xyz ABC 09{}"), "ABC XYZ ABC 09{}");
  const std::vector<std::pair<int, int>> pairs = {{132, 142}, {148, 153}, {129, 154}, {130, 144},
                                                  {164, 165}, {134, 143}, {135, 128}};
  // The upper member of each pair must also map to itself, so folding a text twice changes nothing
  // more.
  for (const auto& [lower, upper] : pairs) {
    EXPECT_EQ(kv::upperCp437(static_cast<unsigned char>(lower)), upper) << lower;
    EXPECT_EQ(kv::upperCp437(static_cast<unsigned char>(upper)), upper) << upper;
  }
  int changed = 0;
  for (int b = 0; b < 256; ++b) changed += kv::upperCp437(static_cast<unsigned char>(b)) != b;
  // Counting the changes over all byte values shows that nothing beyond the 26 letters and the
  // seven pairs is touched.
  EXPECT_EQ(changed, 26 + 7);
}

struct IndicatorCase {
  std::int64_t offset, pageBytes, fileLength;
  const char* text;
};

TEST(PositionIndicator, PercentOrHundredNearTheEnd) {
  // The percentage is 100 x offset / length + 0.5, then rounded: 4321 of 10000 gives 43.71 and so
  // 44, while 4380 gives 44.30 and also 44. Exactly half gives 50.5, which must go up to 51. The
  // last case needs 64-bit arithmetic, as 5 x 2^30 does not fit in 32 bits.
  const std::vector<IndicatorCase> cases = {
      {0, 1701, 10000000, "   1% "},  // 0 + 0.5 written rounded to the nearest
      {4321, 100, 10000, "  44% "},
      {4380, 100, 10000, "  44% "},
      {9895, 100, 10000, "  99% "},  // 9895 + 100 + 5 is not beyond the length
      {9896, 100, 10000, " 100% "},
      {0, 500, 500, " 100% "},  // a file shorter than a page
      {(5LL << 30) / 2, 1701, 5LL << 30, "  51% "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kv::positionText(c.offset, c.pageBytes, c.fileLength), c.text) << c.offset;
  }
}

}  // namespace
