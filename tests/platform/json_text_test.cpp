// Text from files in reports: code page 437 in UTF-8, and as JSON strings with no raw control
// byte; long names cut.
#include "platform/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/shown_name.h"

namespace {

TEST(JsonText, EscapesWhatJsonNeedsAndShowsEveryCodeAsItsGlyph) {
  const struct {
    std::string cp437;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"RBBSGEN.DIR", R"("RBBSGEN.DIR")"},
      {"C:\\BBS\\\"A\"", R"("C:\\BBS\\\"A\"")"},
      {"a\r\nb\tc", "\"a\u266a\u25d9b\u25cbc\""},                               // ♪ ◙ ○
      {std::string("\0\x01\x1b\x1f\x7f", 5), "\" \u263a\u2190\u25bc\u2302\""},  // ☺ ← ▼ ⌂
      {"\x82t\x90", "\"\xC3\xA9t\xC3\x89\""},                                   // é, É
      {"\xB3\xFF", "\"\xE2\x94\x82\xC2\xA0\""},  // box line, no-break space
      {"~ /", R"("~ /")"},
  };
  for (const auto& c : cases) EXPECT_EQ(pc::jsonString(c.cp437), c.json) << c.cp437;
}

TEST(JsonText, NoByteOfAnyCodeIsAControlByte) {
  std::string every;
  for (int code = 0; code < 256; ++code) every.push_back(static_cast<char>(code));
  for (const std::string& text : {pc::jsonString(every), pc::utf8FromCp437(every)}) {
    for (const unsigned char byte : text) EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << int{byte};
  }
}

TEST(Cp437Text, EveryByteBecomesItsGlyph) {
  EXPECT_EQ(pc::utf8FromCp437("M\x82.DIR"), "M\xC3\xA9.DIR");
  EXPECT_EQ(pc::utf8FromCp437(std::string("\x01\x1b", 2)), "\xE2\x98\xBA\xE2\x86\x90");  // ☺ ←
}

// Names in reports: a name of thousands of characters from a catalog field shows its start.
TEST(ShownName, NamesLongerThan200CharactersAreCutWithAnEllipsis) {
  const std::string name(5000, 'N');
  EXPECT_EQ(pc::shownName(""), "");
  EXPECT_EQ(pc::shownName(name.substr(0, 200)), name.substr(0, 200));
  EXPECT_EQ(pc::shownName(name.substr(0, 201)), name.substr(0, 197) + "...");
  EXPECT_EQ(pc::shownName(name), name.substr(0, 197) + "...");
}

}  // namespace
