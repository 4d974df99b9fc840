#include "splitter/old_sub_files.h"

#include <gtest/gtest.h>

#include "splitter/fms_directory.h"
#include "splitter_fixture.h"

namespace {

using OldSubFiles = SplitterTest;

TEST_F(OldSubFiles, DefaultPatternFindsEarlierSubFilesAllButTheWrittenAndKeptAreStale) {
  for (const char* name : {"RBBSGEN.DIR", "rbbsutl.dir", "RBBSPRV.DIR", "rbbsprv.dir",
                           "RBBSMAIN.DIR", "RBBS.DIR", "RBBSGEN.TXT", "MASTER.DIR"})
    writeFile(name, "x\r\n");
  const std::vector<std::string> old = kv::oldSubFiles(kv::SplitterSettings{});
  // Middle parts of other lengths than three could never have been sub-files.
  EXPECT_EQ(old,
            (std::vector<std::string>{"RBBSGEN.DIR", "RBBSPRV.DIR", "rbbsprv.dir", "rbbsutl.dir"}));
  std::filesystem::remove("RBBSGEN.DIR");  // gone since: nothing to delete
  // PRV is written again (the name finds RBBSPRV.DIR; the other spelling goes), UTL is a file
  // the run keeps.
  EXPECT_EQ(kv::staleSubFiles(old, {"RBBSPRV.DIR"}, {".\\RBBSUTL.DIR"}),
            (std::vector<std::string>{"rbbsprv.dir"}));
}

TEST_F(OldSubFiles, ChainWalkFollowsTheLastChainLineAndStopsAtARepeat) {
  writeFile("A.DIR", crlfLines({"\\FMS CH X.DIR", "\\FMS CH B.DIR"}));
  writeFile("B.DIR", crlfLines({"\\FMS CH C.DIR"}));
  writeFile("C.DIR", crlfLines({"\\FMS CH b.dir"}));
  const kv::SplitterSettings settings{.masterName = "A.DIR", .chainOption = "Y"};
  EXPECT_EQ(kv::mastersOfRun(settings), (std::vector<std::string>{"A.DIR", "B.DIR", "C.DIR"}));
  writeFile("C.DIR", crlfLines({"\\FMS CH MISSING.DIR"}));
  EXPECT_EQ(kv::mastersOfRun(settings), (std::vector<std::string>{"A.DIR", "B.DIR", "C.DIR"}));
}

TEST_F(OldSubFiles, HeaderLinesAreTheFirst16FittedTo79) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i)
    lines.push_back("line " + std::to_string(i) +
                    std::string(static_cast<std::size_t>(i) * 10, '-'));
  writeFile("HEADER.TXT", crlfLines(lines));
  const std::vector<std::string> header = kv::loadHeaderLines("HEADER.TXT");
  ASSERT_EQ(header.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    std::string fitted = lines[i];  // cut or padded with blanks to 79 characters
    fitted.resize(79, ' ');
    EXPECT_EQ(header[i], fitted);
  }
  EXPECT_TRUE(kv::loadHeaderLines("NONE").empty());
}

}  // namespace
