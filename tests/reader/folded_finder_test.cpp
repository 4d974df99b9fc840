/*
 * Holds FoldedFinder, which is given the raw bytes of a chunk, to the answer of a plain search in
 * the converted text. A table of chosen cases checks both against a written answer, then random
 * chunks check one against the other. Needles have to be folded before the finder gets them. The
 * last test covers findFrom, a separate search by position.
 */
#include "reader/folded_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reader/cp437_upper.h"
#include "reader/line_ends.h"

namespace {

// The search's own definition: the needle in the chunk's text after line-end handling and folding.
bool reference(std::string_view raw, std::string_view needle) {
  // Line ends are handled before folding: an LF is dropped and a CR becomes a blank. A needle that
  // contains a CR can therefore never match.
  return kv::toUpperCp437(kv::withLineEndsHandled(raw)).find(needle) != std::string::npos;
}

struct FinderCase {
  const char* what;
  std::string raw;
  std::string needle;  // folded
  bool found;
};

TEST(FoldedFinder, FindsWhatTheFoldedTextHolds) {
  const std::vector<FinderCase> cases = {
      {"lower case in the file", "xx abc yy", "ABC", true},
      {"mixed case", "..Abc..", "ABC", true},
      {"capitals", "ABC", "ABC", true},
      {"e acute finds E acute", "caf\x82 ", "CAF\x90", true},
      {"E acute in the file", "CAF\x90", "CAF\x90", true},
      {"a needle across a line end reads the CR as a blank", "END\r\nNEXT", "END NEXT", true},
      {"the line feed alone is dropped", "AB\nCD", "ABCD", true},
      {"a CR is not an LF", "AB\rCD", "ABCD", false},
      {"no match", "nothing here at all", "ZZ", false},
      {"match at the very start", "QUUX.....", "QU", true},
      {"match at the very end", "........QU", "QU", true},
      {"cut off at the end", "........Q", "QU", false},
      {"line feeds before and after", "\n\nQU\n\n", "QU", true},
      {"a needle byte with no raw form", "a\rb", "A\rB", false},
      {"high bytes", "\xff\xfe\x80\x87", "\xFE\x80\x80", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(reference(c.raw, c.needle), c.found);
    EXPECT_EQ(kv::FoldedFinder(c.needle).occursIn(c.raw), c.found);
  }
}

TEST(FoldedFinder, AgreesWithTheFoldedTextOnRandomChunks) {
  // The fixed seed repeats the same chunks on every run, so a failure can be reproduced.
  std::mt19937 random(1992);
  // Few characters make matches frequent. Both 82 with 90 and 87 with 80 are pairs that fold
  // together.
  const std::string alphabet = "aAbB \r\n\x82\x90\x87\x80Zz.";
  auto pick = [&](std::size_t length, std::string_view from) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s.push_back(from[random() % from.size()]);
    return s;
  };
  int found = 0;
  for (int round = 0; round < 20000; ++round) {
    // Chunks have 0 to 39 bytes, so empty ones and ones shorter than the needle's 2 to 4 bytes
    // occur too.
    const std::string raw = pick(random() % 40, alphabet);
    const std::string needle = kv::toUpperCp437(pick(2 + random() % 3, "aAbB Z\x82\x90\x80"));
    const bool expected = reference(raw, needle);
    found += expected ? 1 : 0;
    ASSERT_EQ(kv::FoldedFinder(needle).occursIn(raw), expected)
        << "raw " << ::testing::PrintToString(raw) << " needle "
        << ::testing::PrintToString(needle);
  }
  EXPECT_GT(found, 1000);  // the cases exercised both answers
}

TEST(FindFrom, PositionsCountFromOne) {
  // The result counts from the start of the text, not from the starting position: searching from 3
  // gives 5. Zero means not found.
  EXPECT_EQ(kv::findFrom("ABCABC", "BC", 1), 2u);
  EXPECT_EQ(kv::findFrom("ABCABC", "BC", 3), 5u);
  EXPECT_EQ(kv::findFrom("ABCABC", "BC", 6), 0u);
  EXPECT_EQ(kv::findFrom("ABC", "ABCD", 1), 0u);
}

}  // namespace
