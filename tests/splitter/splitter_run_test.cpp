#include <gtest/gtest.h>

#include "lib/input/keys.h"
#include "platform/program_end.h"
#include "platform/scratch_files.h"
#include "splitter/fms_directory.h"
#include "splitter/splitter.h"
#include "splitter_fixture.h"

namespace {

class SplitterRun : public SplitterTest {
 protected:
  SplitterRun() {
    writeFile("c/config.sys", "FILES=30\r\n");
    writeFile("MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN"), entryLine("B.ZIP", "", "UTL"),
                                       entryLine("C.ZIP", "", "GEN")}));
    writeFile("RBBSOLD.DIR", "left from the last run\r\n");
  }
  // Runs the splitter to its end; false when it did not end through the closing path.
  bool run(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) backend().key(key);
    try {
      kv::runSplitter();
    } catch (const pc::ProgramEnd&) {
      return backend().sawText("Returning to DOS");
    }
    return false;
  }
  std::string sixLines() const {
    return crlfLines(
        {carriedText(entryLine("C.ZIP", "", "GEN")), carriedText(entryLine("A.ZIP", "", "GEN"))});
  }
};

TEST_F(SplitterRun, DefaultsThreeF10sSplitReportAndClose) {
  ASSERT_TRUE(run({kv::keyF10, kv::keyF10, kv::keyF10, "x"}));
  EXPECT_EQ(readFile("VINDAR-A.CFG"), "MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n");
  EXPECT_EQ(readFile("RBBSGEN.DIR"), sixLines());
  EXPECT_EQ(readFile("RBBSUTL.DIR"), crlfLines({carriedText(entryLine("B.ZIP", "", "UTL"))}));
  EXPECT_FALSE(fileExists("RBBSOLD.DIR"));
  EXPECT_FALSE(fileExists("TEMP.RND"));
  EXPECT_TRUE(backend().sawText("Elapsed:      0"));
  EXPECT_TRUE(backend().sawText("<< Press any key to continue >>"));
  EXPECT_GE(backend().now(), 20.0);  // an empty command line gives the long closing pause
}

TEST_F(SplitterRun, AFinishedPassNoLongerCountsTheTemporaryFileAsItsScratch) {
  ASSERT_TRUE(run({kv::keyF10, kv::keyF10, kv::keyF10, "x"}));
  writeFile("TEMP.RND", "the sysop's own file of that name, made after the run");
  pc::scratch_files::removeAll();  // what a signal does
  EXPECT_TRUE(fileExists("TEMP.RND"));
}

TEST_F(SplitterRun, SavedSettingsStartAtOnceAndKeepTheirHeader) {
  writeFile("VINDAR-A.CFG", "MASTER.DIR,WORK.RND,LIST,.TXT,HEAD.TXT,N\r\n");
  writeFile("HEAD.TXT", "Files by area\r\n");
  ASSERT_TRUE(run({kv::keyF10, "x"}));
  EXPECT_EQ(readFile("LISTGEN.TXT"), "Files by area" + std::string(66, ' ') + "\r\n" + sixLines());
  EXPECT_TRUE(fileExists("RBBSOLD.DIR"));  // not of this prefix and extension
}

TEST_F(SplitterRun, PathNotFoundGoesBackToTheFormWithSettingsAndFlagsKept) {
  // Prefix in a missing folder: F10 three times, "path not found", the form again; the prefix
  // is corrected and a single F10 (the flags are kept) starts the split.
  ASSERT_TRUE(run({kv::keyTab, kv::keyTab, "n", "o", "\\", "r", kv::keyF10, kv::keyF10, kv::keyF10,
                   kv::keyTab, kv::keyTab, "r", "b", "b", "s", kv::keyF10, "x"}));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), sixLines());
  EXPECT_EQ(readFile("VINDAR-A.CFG"), "MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n");
  EXPECT_FALSE(backend().sawText("Error Code:"));
}

TEST_F(SplitterRun, ChainIntoAMissingFolderGoesBackToTheFormAfterThePass) {
  // The first pass ends, the chain's next master lies in a missing folder: "path not found" and
  // the form again, where the chain is switched off and F10 splits once more.
  writeFile("VINDAR-A.CFG", "MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,Y\r\n");
  writeFile("MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN"), "\\FMS CH NODIR\\NEXT.DIR"}));
  std::vector<std::string> keys = {kv::keyF10};
  keys.insert(keys.end(), 5, kv::keyTab);
  keys.insert(keys.end(), {"n", kv::keyF10, "x"});
  ASSERT_TRUE(run(keys));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), crlfLines({carriedText(entryLine("A.ZIP", "", "GEN"))}));
  EXPECT_EQ(readFile("VINDAR-A.CFG"), "MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n");
  EXPECT_FALSE(fileExists("TEMP.RND"));
  EXPECT_FALSE(backend().sawText("Error Code:"));
  EXPECT_TRUE(backend().sawText("Elapsed:"));
}

TEST_F(SplitterRun, TooFewFilesRefusesAfterSavingAndLeavesTheOldSubFiles) {
  writeFile("c/config.sys", "FILES=14\r\n");
  ASSERT_TRUE(run({kv::keyF10, kv::keyF10, kv::keyF10}));
  EXPECT_TRUE(backend().sawText("**  Not enough files allocated  **"));
  EXPECT_TRUE(backend().sawText("** At least 20 files are needed **"));
  EXPECT_EQ(backend().bellCount(), 3);  // one for each message, one for the closing beep
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"MASTER.DIR", "RBBSOLD.DIR", "VINDAR-A.CFG"}));
  EXPECT_EQ(readFile("RBBSOLD.DIR"), "left from the last run\r\n");
  EXPECT_FALSE(backend().sawText("<< Press any key"));
}

TEST_F(SplitterRun, EscOnTheFormWritesNothing) {
  ASSERT_TRUE(run({kv::keyTab, kv::keyEsc}));
  EXPECT_FALSE(fileExists("VINDAR-A.CFG"));
  EXPECT_TRUE(fileExists("RBBSOLD.DIR"));
}

TEST_F(SplitterRun, ShortConfigurationFileIsReportedAndEndsTheRun) {
  writeFile("VINDAR-A.CFG", "MASTER.DIR,TEMP.RND\r\n");
  ASSERT_TRUE(run({"x"}));
  EXPECT_TRUE(backend().sawText("Error Code:   62"));
  EXPECT_FALSE(fileExists("RBBSGEN.DIR"));
}

}  // namespace
