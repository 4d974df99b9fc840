/*
 * Checks how the lines of a master directory are sorted and turned into fixed-width records. A
 * line is first classed by its length and last three characters, and separately searched for the
 * name of the next master in a chain. Entry and attached lines then become a text of 79 characters
 * plus a three-character code, and the code names the sub-file. Header lines are fitted to the
 * same 79 characters.
 */
#include "splitter/fms_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "splitter_fixture.h"

namespace {

using kv::LineKind;

// The chain flag is independent of the kind: a chain line can be a short line or an entry,
// depending on its length.
struct KindCase {
  const char* what;
  std::string line;
  LineKind kind;
  bool chain;
};

TEST(MasterLineKinds, SortedByLengthAndLastThreeCharacters) {
  const std::string long74(74, 'x');
  // A line needs 75 characters to be more than a short line. The attached mark is tested only from
  // there on: 72 characters plus the mark make 75 and count as attached, 71 plus the mark make 74
  // and do not.
  const KindCase cases[] = {
      {"74 characters", long74, LineKind::shortLine, false},
      {"75 characters", long74 + "y", LineKind::entry, false},
      {"empty", "", LineKind::shortLine, false},
      {"two blanks and a full stop", std::string(72, 'x') + "  .", LineKind::attached, false},
      {"74 ending in two blanks and a full stop", std::string(71, 'x') + "  .", LineKind::shortLine,
       false},
      {"other character before the full stop", std::string(72, 'x') + "x .", LineKind::entry,
       false},
      {"blank, character, full stop", std::string(72, 'x') + " x.", LineKind::entry, false},
      {"short chain line", "\\FMS CH NEXT.DIR", LineKind::shortLine, true},
      {"long chain line", "\\FMS CH NEXT.DIR" + std::string(70, ' ') + "GEN", LineKind::entry,
       true},
      {"chain mark in lower case", "\\fms ch next.dir", LineKind::shortLine, false},
  };
  for (const KindCase& c : cases) {
    const kv::MasterLineClass sorted = kv::classifyMasterLine(c.line);
    EXPECT_EQ(sorted.kind, c.kind) << c.what;
    EXPECT_EQ(sorted.chainLine, c.chain) << c.what;
  }
}

TEST(MasterLineKinds, ChainLineNames) {
  struct Case {
    std::string line;
    std::optional<std::string> name;
  };
  // A name needs a full stop and takes at most three characters after it. The mark fills columns 1
  // to 7 and column 8 is skipped unread, so "\FMS CHNEXT.DIR" loses its N.
  const Case cases[] = {
      {"\\FMS CH NEXT.DIR", "NEXT.DIR"},
      {"\\FMS CH NEXT", std::nullopt},
      {"\\fms ch next.dir", std::nullopt},
      {"\\FMS CH NEXT.DIRECTORY and more", "NEXT.DIR"},  // three characters after the stop
      {"\\FMS CH A.B", "A.B"},                           // the line ends first
      {"\\FMS CH C:\\BBS\\NEXT.DIR", "C:\\BBS\\NEXT.DIR"},
      {"\\FMS CHNEXT.DIR", "EXT.DIR"},  // the name starts in column 9, whatever stands there
      {"\\FMS CH", std::nullopt},
      {"\\FMS CH.", std::nullopt},  // nothing from column 9 on
      {"  \\FMS CH NEXT.DIR", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kv::chainName(c.line), c.name) << c.line;
    // The classifier has to report the same name as chainName, including no name at all.
    EXPECT_EQ(kv::classifyMasterLine(c.line).nextMaster, c.name) << c.line;
  }
}

TEST(SplitRecords, EntryLineOf82CharactersKeepsItsColumnsApartFromSeparatorAndGap) {
  const std::string line = entryLine("PKZ110.EXE", "Compression tools", "GEN");
  ASSERT_EQ(line.size(), 82u);
  const kv::SplitRecord record = kv::makeSplitRecord(line);
  EXPECT_EQ(record.text(), carriedText(line));
  // Offsets count from 0: 22 is the separator in column 23, and 31 to 32 are the gap in columns 32
  // and 33.
  EXPECT_EQ(record.text().substr(22, 1), " ");
  EXPECT_EQ(record.text().substr(31, 2), "  ");
  EXPECT_EQ(record.code(), "GEN");
  EXPECT_EQ(record.record(), carriedText(line) + "GEN");
  EXPECT_EQ(kv::subFileName("RBBS", record.code(), ".DIR"), "RBBSGEN.DIR");
}

TEST(SplitRecords, DescriptionRunsFromColumn34ToColumn79OrTheLineEnd) {
  struct Case {
    std::size_t length;
    const char* code;
    std::string description;  // the record's 46 description characters
  };
  const std::string head = entryLine("A.ZIP", "", "", 33);  // columns 1-33
  const auto lineOf = [&](std::size_t length, const char* code) {
    std::string body(length - 33 - 3, 'd');
    return head + body + code;
  };
  // The code is the last three characters of the line, wherever the line ends, while the
  // description is always columns 34 to 79. In a line shorter than 82 the two overlap: at 80
  // characters, 44 description characters are followed by the "UT" of the code, and code() still
  // gives "UTL".
  const Case cases[] = {
      // 78 characters: 42 description characters and the code, padded with one blank.
      {78, "UTL", std::string(42, 'd') + "UTL" + " "},
      {75, "UTL", std::string(39, 'd') + "UTL" + std::string(4, ' ')},
      {79, "UTL", std::string(43, 'd') + "UTL"},
      {80, "UTL", std::string(44, 'd') + "UT"},
      {81, "UTL", std::string(45, 'd') + "U"},
      {82, "UTL", std::string(46, 'd')},
      {90, "UTL", std::string(46, 'd')},  // columns 80 to 87 are dropped
  };
  for (const Case& c : cases) {
    const std::string line = lineOf(c.length, c.code);
    const kv::SplitRecord record = kv::makeSplitRecord(line);
    EXPECT_EQ(record.text().substr(33), c.description) << c.length;
    EXPECT_EQ(record.text().substr(0, 33), carriedText(line + std::string(82, ' ')).substr(0, 33));
    EXPECT_EQ(record.code(), "UTL") << c.length;
  }
}

TEST(SplitRecords, CodesAreTakenAsTheyStandApartFromThePrivateMark) {
  struct Case {
    const char* code;
    const char* carried;
  };
  // Only the exact code "***" is replaced, by "PRV". Case and blanks are kept, so "gen" and "GEN"
  // would be different codes.
  const Case cases[] = {{"***", "PRV"}, {"gen", "gen"}, {" A ", " A "}, {"**A", "**A"}};
  for (const Case& c : cases) {
    const kv::SplitRecord record = kv::makeSplitRecord(entryLine("X", "", c.code));
    EXPECT_EQ(record.code(), c.carried) << c.code;
    EXPECT_FALSE(record.isAttached());
  }
  EXPECT_EQ(kv::subFileName("RBBS", "PRV", ".DIR"), "RBBSPRV.DIR");
  // The three parts are joined as they stand: a path in the prefix stays, and so does a blank
  // inside the code.
  EXPECT_EQ(kv::subFileName("C:\\BBS\\", "A B", ".LST"), "C:\\BBS\\A B.LST");
}

TEST(SplitRecords, AttachedLineIsItsTextWithoutTheMarkCutOrPaddedTo79) {
  struct Case {
    std::size_t length;
    std::string text;
  };
  // The three characters of the mark are taken off before the text is fitted. A line of 75 leaves
  // 72 and gets 7 blanks, one of 82 leaves exactly 79, and one of 200 leaves 197, cut to 79.
  const Case cases[] = {
      {75, std::string(72, 'a') + std::string(7, ' ')},
      {82, std::string(79, 'a')},
      {200, std::string(79, 'a')},
  };
  for (const Case& c : cases) {
    const std::string line = std::string(c.length - 3, 'a') + "  .";
    const kv::SplitRecord record = kv::makeSplitRecord(line);
    EXPECT_TRUE(record.isAttached()) << c.length;
    EXPECT_EQ(record.text(), c.text) << c.length;
    EXPECT_EQ(record.code(), "  .");
  }
}

TEST(SplitRecords, AnyByteValueIsCarriedUnchanged) {
  std::string line;
  // The values run from 1 to 244, so bytes above 127 are covered too. Columns 80 to 82, the code,
  // are then overwritten with a zero byte, the DOS end-of-file character and 0xFF.
  for (int i = 0; i < 82; ++i) line.push_back(static_cast<char>(i * 3 + 1));
  line[79] = '\0';
  line[80] = '\x1a';
  line[81] = '\xff';
  const kv::SplitRecord record = kv::makeSplitRecord(line);
  // The explicit length is needed because the expected code begins with a zero byte, where a plain
  // C string would end.
  EXPECT_EQ(record.code(), std::string_view("\0\x1a\xff", 3));
  // Columns 23 to 33 are left out of the two comparisons, since separator and gap lie there.
  EXPECT_EQ(record.text().substr(0, 22), std::string_view(line).substr(0, 22));
  EXPECT_EQ(record.text().substr(33), std::string_view(line).substr(33, 46));
}

TEST(HeaderLines, FittedTo79Characters) {
  EXPECT_EQ(kv::fitHeaderLine(std::string(100, 'h')), std::string(79, 'h'));
  // An empty header line still fills the full width with blanks instead of staying empty.
  EXPECT_EQ(kv::fitHeaderLine(""), std::string(79, ' '));
  EXPECT_EQ(kv::fitHeaderLine("Files of the board"),
            "Files of the board" + std::string(79 - 18, ' '));
}

}  // namespace
