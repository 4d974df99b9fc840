/*
 * Checks the table from CP437 codes to UTF-8 glyphs and the way back from Unicode. The first test
 * holds rules over all 256 codes, the second pins chosen glyphs, and the third sends the upper
 * half through both directions.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/utf8.h"

namespace {

TEST(Cp437, EveryCodeIsOnePrintableCharacterWithNoControlByte) {
  std::set<std::string> seen;
  for (int code = 0; code < 256; ++code) {
    const std::string_view glyph = pc::cp437Glyph(static_cast<std::uint8_t>(code));
    ASSERT_FALSE(glyph.empty()) << code;
    for (unsigned char byte : glyph) {
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "code " << code;
    }
    // A one-byte glyph is fully covered by the byte check; a longer one must decode as a single
    // character that uses up all its bytes.
    if (glyph.size() > 1) {
      const pc::Utf8Read read = pc::decodeUtf8(glyph);
      EXPECT_EQ(read.status, pc::Utf8Read::character) << code;
      EXPECT_EQ(read.length, glyph.size()) << code;
      // Needed beside the byte check, because the UTF-8 bytes of U+0080 to U+009F are all above
      // 0x7F and would pass it.
      EXPECT_GE(read.codePoint, 0xA0u) << "no C1 control for code " << code;
    }
    // Code 0 shows as a space, the same glyph as code 0x20, so it is left out of the uniqueness
    // check.
    if (code != 0) {
      EXPECT_TRUE(seen.insert(std::string(glyph)).second) << "glyph of " << code << " repeats";
    }
  }
}

TEST(Cp437, GlyphsOfTheControlRangeAndTheUpperHalf) {
  const struct {
    int code;
    const char* glyph;
  } cases[] = {{0x00, " "}, {0x01, "☺"}, {0x07, "•"}, {0x0A, "◙"},     {0x0D, "♪"}, {0x10, "►"},
               {0x18, "↑"}, {0x1B, "←"}, {0x1F, "▼"}, {0x41, "A"},     {0x7F, "⌂"}, {0x80, "Ç"},
               {0x82, "é"}, {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"},     {0xDA, "┌"}, {0xDB, "█"},
               {0xDF, "▀"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, "\u00A0"}};
  for (const auto& c : cases)
    EXPECT_EQ(pc::cp437Glyph(static_cast<std::uint8_t>(c.code)), c.glyph) << c.code;
}

TEST(Cp437, TypedCharactersMapBackOntoTheUpperHalfOnly) {
  for (int code = 0x80; code < 256; ++code) {
    const pc::Utf8Read read = pc::decodeUtf8(pc::cp437Glyph(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(pc::cp437UpperFromUnicode(read.codePoint), code);
  }
  EXPECT_EQ(pc::cp437UpperFromUnicode(U'é'), 130);
  // The smiley is code 1 and the house 0x7F, so both have glyphs but lie below 0x80 and give -1,
  // as does a character with no CP437 code.
  EXPECT_EQ(pc::cp437UpperFromUnicode(U'☺'), -1);
  EXPECT_EQ(pc::cp437UpperFromUnicode(U'⌂'), -1);
  EXPECT_EQ(pc::cp437UpperFromUnicode(U'€'), -1);
  EXPECT_EQ(pc::cp437UpperFromUnicode(U'A'), -1);
}

}  // namespace
