/*
 * Checks the test that keeps an update from being merged twice: alreadyMerged compares the start
 * of the directory file with the update in the form a merge would write it. A table covers files
 * that are missing, empty, cut short or different in their line ends, and a second test ties the
 * answer to real merges. Each case gets its own MergeFixture, which supplies the file names and
 * the catalog arguments.
 */
#include "merger/already_merged.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "merge_fixture.h"

namespace {

struct PrefixCase {
  const char* what;
  std::optional<std::string> update;     // missing when empty
  std::optional<std::string> directory;  // missing when empty
  bool merged;
};

TEST(AlreadyMerged, TheDirectoryFileMustBeginWithTheUpdateLinesAsAMergeWritesThem) {
  const std::string longLine(200000, 'L');
  // The changed byte lies at 150000, deep inside the line, so comparing only the first part of a
  // long line would miss it.
  std::string longLineChanged = longLine;
  longLineChanged[150000] = 'M';
  const std::vector<PrefixCase> cases = {
      {"identical prefix", "A\r\nB\r\n", "A\r\nB\r\nOLD\r\n", true},
      {"the update alone", "A\r\nB\r\n", "A\r\nB\r\n", true},
      {"differs in one byte", "A\r\nB\r\n", "A\r\nC\r\nOLD\r\n", false},
      {"differs only in the line ends", "A\r\nB\r\n", "A\nB\nOLD\n", false},
      {"update longer than the directory file", "A\r\nB\r\nC\r\n", "A\r\nB\r\n", false},
      {"update longer by its line end only", "A\r\nB\r\n", "A\r\nB", false},
      {"last update line without CR LF", "A\r\nB", "A\r\nB\r\nOLD\r\n", true},
      {"last update line without CR LF, directory line goes on", "A\r\nB", "A\r\nBOLD\r\n", false},
      {"LF update: the merge writes CR LF", "A\nB\n", "A\r\nB\r\nOLD\r\n", true},
      {"leading non-printable update lines are written too", "\r\n  note\r\nA\r\n",
       "\r\n  note\r\nA\r\nOLD\r\n", true},
      {"a file without those leading lines does not hold the update", "\r\n  note\r\nA\r\n",
       "A\r\nOLD\r\n", false},
      {"empty update: never merged", "", "A\r\n", false},
      {"empty update and empty directory file", "", "", false},
      {"empty directory file", "A\r\n", "", false},
      {"no directory file", "A\r\n", std::nullopt, false},
      {"no update file", std::nullopt, "A\r\n", false},
      {"a line of many buffers", longLine + "\r\nB\r\n", longLine + "\r\nB\r\nOLD\r\n", true},
      {"a line of many buffers, one byte changed", longLine + "\r\nB\r\n",
       longLineChanged + "\r\nB\r\nOLD\r\n", false},
  };
  // Both files are read back after the call, because the question must not alter either of them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MergeFixture f;
    if (c.update) ScratchFolder::write(f.updateName(), *c.update);
    if (c.directory) ScratchFolder::write(f.directoryName(), *c.directory);
    EXPECT_EQ(kv::alreadyMerged(f.header, f.grid, f.cell, ".F92"), c.merged);
    if (c.update) {
      EXPECT_EQ(ScratchFolder::read(f.updateName()), *c.update);
    }
    if (c.directory) {
      EXPECT_EQ(ScratchFolder::read(f.directoryName()), *c.directory);
    }
  }
}

TEST(AlreadyMerged, IsFalseBeforeAMergeAndTrueAfterItAlsoAfterASecondMerge) {
  MergeFixture f;
  // The hardest update for the comparison: it begins with lines that are not entries, and its last
  // line has no CR LF, which the merge adds.
  ScratchFolder::write(f.updateName(), "\r\n \xCD\xCD\r\nNEW.ZIP\r\nLAST.ZIP");
  ScratchFolder::write(f.directoryName(), "  header\r\nOLD.ZIP\r\n");
  EXPECT_FALSE(kv::alreadyMerged(f.header, f.grid, f.cell, ".F92"));
  ASSERT_TRUE(f.merge());
  EXPECT_TRUE(kv::alreadyMerged(f.header, f.grid, f.cell, ".F92"));
  // The second merge puts the update in front again, so the file still begins with it and the
  // answer stays true.
  ASSERT_TRUE(f.merge());
  EXPECT_TRUE(kv::alreadyMerged(f.header, f.grid, f.cell, ".F92"));
}

}  // namespace
