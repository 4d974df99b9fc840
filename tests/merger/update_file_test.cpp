/*
 * Checks the calculations behind an update, which are the file extension, the file name and the
 * progress percentage, and then the progress line that draws this percentage on a test machine's
 * screen. A ProgressLine gets the first line's length and the file size, is told of lines as they
 * are read, and ends with done(). Over long runs its expected text comes from progressText and
 * progressPercent, which earlier tests pin to literal values.
 */
#include "merger/update_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "merger/progress_line.h"
#include "support/screen.h"
#include "support/test_machine.h"

namespace {

TEST(UpdateFile, ExtensionTakesTheMonthLetterFromCode64PlusTheMonth) {
  // Only leading digits of the first two characters count as the month, and none count as 0: 1x
  // gives 1 and .A, mm gives 0 and .@. The year is copied as it stands. The literal for code 163
  // is split because the two nines would otherwise be read as part of the hex escape.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0692", ".F92"},
      {"1292", ".L92"},
      {"0100", ".A00"},
      {"1392", ".M92"},
      {"mmyy", ".@yy"},
      {"0092", ".@92"},
      {"9999", std::string(".\xA3"
                           "99")},  // code 163
      {"1x92", ".A92"},             // the leading digit alone
      {"x192", ".@92"},
  };
  for (const auto& [date, extension] : cases) {
    EXPECT_EQ(kv::updateExtension(date), extension) << date;
  }
}

TEST(UpdateFile, NameIsPrefixEntryNameAndExtensionWithoutTheSuffix) {
  kv::CatalogHeader header{"D:\\CAT\\", ".DIR"};
  kv::CatalogGrid grid;
  grid.at({2, 3, 4}).name = "GAMES";
  EXPECT_EQ(kv::updateFileName(header, grid, {2, 3, 4}, kv::updateExtension("0692")),
            "D:\\CAT\\GAMES.F92");
  // No name was set for this cell, so it goes by NA.
  EXPECT_EQ(kv::updateFileName(header, grid, {1, 1, 1}, ".A92"), "D:\\CAT\\NA.A92");
}

TEST(UpdateFile, ProgressIsTheFirstLineLengthTimesLinesOverTheSize) {
  // 80 * 1 / 82 is 97.56 percent: the size includes the line end but the line length does not, so
  // a file read completely can stay below 100.
  EXPECT_NEAR(kv::progressPercent(80, 1, 82), 97.5609756, 1e-6);
  EXPECT_NEAR(kv::progressPercent(80, 1000, 82000), 97.5609756, 1e-6);
  EXPECT_EQ(kv::progressPercent(0, 3, 10), 0);
  // A 4 GiB file and a line count beyond 16 bits keep their values.
  EXPECT_NEAR(kv::progressPercent(80, 70000, 5'000'000'000ull), 0.112, 1e-9);
}

TEST(UpdateFile, ShownProgressIsRoundedHalvesToEvenInFourPlacesThenPercent) {
  // The limit of 9999 keeps the text six characters wide, even for infinity.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "   0 %"},
      {97.56, "  98 %"},
      {97.5, "  98 %"},
      {96.5, "  96 %"},
      {99.49, "  99 %"},
      {100.5, " 100 %"},
      {123.4, " 123 %"},
      {9999.4, "9999 %"},
      {10000, "9999 %"},
      {1e12, "9999 %"},
      {std::numeric_limits<double>::infinity(), "9999 %"},
  };
  for (const auto& [percent, text] : cases) {
    EXPECT_EQ(kv::progressText(percent), text) << percent;
  }
}

TEST(ProgressLine, ShowsEachEstimateAtColumn41ThenTheFinal100) {
  struct Case {
    const char* what;
    std::uint64_t firstLineLength, fileSize;
    int lines;
    std::vector<std::string> shown;  // after each line
  };
  // With a first line of 50 in a file of 60, two lines give 100 / 60, shown as 167: the estimate
  // is not held at 100.
  const std::vector<Case> cases = {
      {"one line of 80 characters plus CR LF", 80, 82, 1, {"  98 %"}},
      {"an empty first line", 0, 200, 3, {"   0 %", "   0 %", "   0 %"}},
      {"later lines shorter than the first", 50, 60, 2, {"  83 %", " 167 %"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine t;
    // Colours 14 on 1 make the attribute 0x1E checked at the end.
    t.machine.console.setColours(14, 1);
    kv::ProgressLine progress(15, c.firstLineLength, c.fileSize);
    for (const auto& expected : c.shown) {
      progress.lineRead();
      EXPECT_EQ(Screen(t.machine.video).text(15, 41, 6), expected);
      EXPECT_EQ(t.machine.console.row(), 16);
      EXPECT_EQ(t.machine.console.column(), 1);
    }
    progress.done();
    EXPECT_EQ(Screen(t.machine.video).text(15, 41, 6), " 100 %");
    EXPECT_EQ(t.machine.video.attrAt(15, 41), 0x1E);
    EXPECT_EQ(Screen(t.machine.video).text(15, 47, 1), " ");
  }
}

}  // namespace

// The progress line skips the estimate between changes of the shown value: after every line, or
// every block of lines counted at once (the copy of a file as it is), it must still show what
// the estimate of the lines so far gives.
TEST(ProgressLine, ShowsTheEstimateOfEveryLineOverLongRuns) {
  struct Case {
    std::uint64_t firstLineLength, fileSize, lines;
  };
  for (const std::uint64_t step : {1, 7, 997})
    for (const Case& c : {Case{80, 82 * 30000, 31000}, Case{79, 1000003, 20000}, Case{1, 3, 50},
                          Case{100000, 150, 40}, Case{0, 10, 100}, Case{7, 7 * 40000 + 1, 40001}}) {
      SCOPED_TRACE(std::to_string(c.firstLineLength) + " / " + std::to_string(c.fileSize) +
                   ", lines by " + std::to_string(step));
      TestMachine t;
      kv::ProgressLine progress(14, c.firstLineLength, c.fileSize);
      for (std::uint64_t n = step; n <= c.lines; n += step) {
        if (step == 1) {
          progress.lineRead();
        } else {
          // Takes the total of lines so far, not the size of the block.
          progress.linesReadSoFar(n);
        }
        const std::string expected =
            kv::progressText(kv::progressPercent(c.firstLineLength, n, c.fileSize));
        // Compared by hand to stop at the first wrong line instead of reporting a failure for
        // thousands of them.
        if (Screen(t.machine.video).text(14, 41, 6) != expected) {
          ADD_FAILURE() << "line " << n << " shows " << Screen(t.machine.video).text(14, 41, 6)
                        << " instead of " << expected;
          break;
        }
      }
    }
}
