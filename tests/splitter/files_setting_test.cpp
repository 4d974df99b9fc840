/*
 * Checks how the sub-file limit is worked out from the FILES= lines of the two DOS start-up files.
 * The tests first read one file, then do the arithmetic on given numbers, then run both steps
 * together on files in the scratch folder that stands for drive C. A reading of 0 means no value
 * was found, and the next source is used.
 */
#include "splitter/files_setting.h"

#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "splitter_fixture.h"

namespace {

using FilesSetting = SplitterTest;

TEST_F(FilesSetting, FirstFilesLineWithANumberDecides) {
  struct Case {
    const char* what;
    std::string contents;
    int value;
  };
  // The number is read after the first equals sign of the line, or from the line start if there is
  // none. So "SET X=5 FILES=40" gives 5, "30 FILES" gives 30, and "FILES 30" gives 0 because
  // letters come first.
  const Case cases[] = {
      {"plain", "FILES=30\r\n", 30},
      {"lower case, blanks before the number", "files =   40\r\n", 40},
      {"after other lines", "DEVICE=HIMEM.SYS\r\nBUFFERS=20\r\nFILES=35\r\nFILES=50\r\n", 35},
      {"remark counts", "REM FILES=40\r\n", 40},
      {"no number goes on to the next", "FILES=\r\nFILES=25\r\n", 25},
      {"letters after the equals sign", "FILES=abc\r\nFILES=21\r\n", 21},
      {"no equals sign reads from the line start", "FILES 30\r\n", 0},
      {"a number before the word", "30 FILES\r\n", 30},
      {"first equals sign of the line", "SET X=5 FILES=40\r\n", 5},
      {"no FILES line", "BUFFERS=20\r\n", 0},
      {"empty file", "", 0},
      {"line ends of LF only, no last line end", "BUFFERS=9\nFILES=22", 22},
      {"trailing text after the number", "FILES=45 /X\r\n", 45},
  };
  for (const Case& c : cases) {
    writeFile("c/config.sys", c.contents);
    EXPECT_EQ(kv::readFilesSetting(kv::configFile), c.value) << c.what;
  }
}

TEST_F(FilesSetting, MissingStartUpFileHoldsNoFilesLine) {
  EXPECT_EQ(kv::readFilesSetting(kv::autoexecFile), 0);
}

TEST(SubFileLimit, LargerValueMinusTenAtMost55) {
  struct Case {
    int autoexec, config, host;
    int limit;
    bool runs;
  };
  // {19, 8} takes the larger value, 19, and gives 9; {99, 0} gives 89, cut to 55. The host value
  // counts only when both files give 0: 40 becomes 30. A limit of 5 still runs, 4 does not.
  const Case cases[] = {
      {0, 30, 1024, 20, true}, {99, 0, 1024, 55, true}, {0, 65, 1024, 55, true},
      {15, 0, 1024, 5, true},  {14, 0, 1024, 4, false}, {20, 30, 1024, 20, true},
      {0, 0, 1024, 55, true},  {0, 0, 40, 30, true},    {0, 0, 12, 2, false},
      {19, 8, 1024, 9, true},
  };
  for (const Case& c : cases) {
    const int limit = kv::subFileLimitFor(c.autoexec, c.config, c.host);
    EXPECT_EQ(limit, c.limit) << c.autoexec << " " << c.config;
    EXPECT_EQ(kv::limitAllowsRun(limit), c.runs) << c.autoexec << " " << c.config;
  }
}

TEST_F(FilesSetting, BothStartUpFilesThroughDriveC) {
  writeFile("c/config.sys", "FILES=30\r\n");
  EXPECT_EQ(kv::computeSubFileLimit(), 20);
  writeFile("c/autoexec.bat", "@ECHO OFF\r\nREM FILES=99\r\n");
  EXPECT_EQ(kv::computeSubFileLimit(), 55);
}

TEST_F(FilesSetting, NeitherFileGivesAValueSoTheHostLimitStandsIn) {
  // The host's limit differs between machines, so the expected value is computed here instead of
  // being written as a number.
  const int expected = std::min(pc::DosFiles::openFileLimit() - 10, 55);
  EXPECT_EQ(kv::computeSubFileLimit(), expected);
}

TEST_F(FilesSetting, HandleLimitCoversTheTable) {
  kv::raiseHandleLimit(63);
  EXPECT_GE(pc::DosFiles::openFileLimit(), 63);
}

}  // namespace
