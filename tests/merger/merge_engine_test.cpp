/*
 * Merges one update file into one directory file at a time in a scratch folder, then checks the
 * bytes, leftover files, file mode and the two progress rows on the screen. A test writes its
 * files under the fixture's names, calls merge() and reads them back under the same names. The
 * merge can end in three ways: true after a merge, false when the update is missing or is the
 * directory file itself, or a kv::MergeError holding a code and a file name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "merge_fixture.h"
#include "platform/run_time_error.h"

namespace {

// One row of the table below. An unset `previous` writes no old file at all, while an empty string
// writes one of zero bytes. The merged result is the same, but the "Merging files" label is
// expected only when an old file exists.
struct MergeCase {
  const char* what;
  std::optional<std::string> previous;  // the directory file before, when there is one
  std::string update;
  std::string expected;
};

TEST(MergeOne, NewFileHoldsTheUpdateThenTheOldLinesFromTheFirstPrintableOne) {
  const std::string longLine(100000, 'L');
  // 254 bytes, because CR and LF would end the line. NUL and byte 26 are among them, so text
  // handling that stops at either would cut the line short.
  const std::string allBytes = [] {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
      if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
    }
    return bytes;
  }();
  // Each line holds its own offset ("F0 x", then "F6 x" six bytes later), so a lost, repeated or
  // misplaced block changes the comparison.
  std::string blocks;  // CR LF lines over more than one 4 MiB block of the copy
  while (blocks.size() < 9 * 1024 * 1024) blocks += "F" + std::to_string(blocks.size()) + " x\r\n";
  // One 'K' and 65534 'k' put the CR at offset 65535 and the LF at 65536, on either side of a 64
  // KiB boundary.
  const std::string splitEnd = "K" + std::string(65534, 'k') + "\r\n";  // CR and LF in two reads
  // The first byte of an old line decides where keeping starts: '!' (0x21) and '~' (0x7E) start
  // it, while space, tab, 0x7F and box bytes do not. After that nothing more is dropped. If the
  // first kept line ends in CR LF, the rest is expected byte for byte, with only its end
  // completed: "A\r\nB\r" gains an LF, "A\r\nB\n" gains CR LF. If it ends in a lone CR or LF, the
  // rest is read as lines and every line end becomes CR LF, so "A\rB\r\nC\r" gives three CR LF
  // lines.
  const std::vector<MergeCase> cases = {
      {"three-line old file: empty, blank-led, then a file name",
       "\r\n  indented\r\nFILE.ZIP  old\r\n", "NEW1.ZIP\r\nNEW2.ZIP\r\n",
       "NEW1.ZIP\r\nNEW2.ZIP\r\nFILE.ZIP  old\r\n"},
      {"a box-drawing first line and what follows it up to a printable one",
       "\xCD\xCD\xCD\r\n\xC4 rule\r\n\t tab\r\n\x7F"
       "del\r\n~KEPT\r\n",
       "U\r\n", "U\r\n~KEPT\r\n"},
      {"blank, empty and box lines after the first kept line are kept",
       "\r\nA\r\n\r\n   \r\n\xCD\xCD\r\nB\r\n", "U\r\n", "U\r\nA\r\n\r\n   \r\n\xCD\xCD\r\nB\r\n"},
      {"duplicates are kept", "SAME\r\nOLD\r\n", "SAME\r\nSAME\r\n",
       "SAME\r\nSAME\r\nSAME\r\nOLD\r\n"},
      {"an update's byte order mark is merged as it is", "OLD\r\n", "\xEF\xBB\xBFNEW\r\n",
       "\xEF\xBB\xBFNEW\r\nOLD\r\n"},
      {"last lines without a line end get CR LF", "OLD1\r\nOLD2", "U1\r\nU2",
       "U1\r\nU2\r\nOLD1\r\nOLD2\r\n"},
      {"an old file with no printable-led line adds nothing", "\r\n  \r\n\xCD\r\n", "U\r\n",
       "U\r\n"},
      {"an empty old file adds nothing", "", "U\r\n", "U\r\n"},
      {"no old file: the update alone", std::nullopt, "U1\r\n\r\nU3\r\n", "U1\r\n\r\nU3\r\n"},
      {"an empty first update line is a line", "OLD\r\n", "\r\nU2\r\n", "\r\nU2\r\nOLD\r\n"},
      {"lines of any length and bytes are carried unchanged", "OLD\r\n" + longLine + "\r\n",
       longLine + "\r\n" + allBytes + "\r\n",
       longLine + "\r\n" + allBytes + "\r\nOLD\r\n" + longLine + "\r\n"},
      {"lines longer than many read buffers, kept and dropped by their first byte",
       " " + std::string(300000, 'd') + "\r\n!" + std::string(300000, 'k') + "\r\nOLD",
       std::string(300000, 'u') + "\r\nU" + std::string(200000, 'v'),
       std::string(300000, 'u') + "\r\nU" + std::string(200000, 'v') + "\r\n!" +
           std::string(300000, 'k') + "\r\nOLD\r\n"},
      {"LF and lone CR line ends become CR LF", "\nOLD1\nOLD2\n", "U1\rU2\r\n",
       "U1\r\nU2\r\nOLD1\r\nOLD2\r\n"},
      {"after the first kept line a CR LF file goes as it is, over many blocks", "\r\n" + blocks,
       "U\r\n", "U\r\n" + blocks},
      {"... and gets CR LF after a last line without an end", blocks + "LAST", "U\r\n",
       "U\r\n" + blocks + "LAST\r\n"},
      {"... or an LF after a closing lone CR", "A\r\nB\r", "U\r\n", "U\r\nA\r\nB\r\n"},
      {"... or CR LF after a closing LF alone, a byte of that line", "A\r\nB\n", "U\r\n",
       "U\r\nA\r\nB\n\r\n"},
      {"... where the first kept line's CR and LF came in two reads", splitEnd + "REST\r\n",
       "U\r\n", "U\r\n" + splitEnd + "REST\r\n"},
      {"... and a lone CR after it stays a lone CR", "A\r\nB\rC\r\n", "U\r\n",
       "U\r\nA\r\nB\rC\r\n"},
      {"a file whose kept line ends in a lone CR is read line by line", "A\rB\r\nC\r", "U\r\n",
       "U\r\nA\r\nB\r\nC\r\n"},
      {"byte 26 is data",
       "OLD\x1a"
       "MORE\r\n",
       "U\x1a\r\n",
       "U\x1a\r\nOLD\x1a"
       "MORE\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case keeps the files and screen of one case out of the next.
    MergeFixture f;
    if (c.previous) ScratchFolder::write(f.directoryName(), *c.previous);
    ScratchFolder::write(f.updateName(), c.update);
    ASSERT_TRUE(f.merge());
    EXPECT_EQ(ScratchFolder::read(f.directoryName()), c.expected);
    EXPECT_EQ(ScratchFolder::read(f.updateName()), c.update);
    EXPECT_FALSE(ScratchFolder::exists(f.temporaryName()));
    EXPECT_EQ(f.screen().text(14, 20, 27), "Loading update file : 100 %");
    EXPECT_EQ(f.t.machine.video.attrAt(14, 20), 0x1E);
    // The label fills columns 20 to 40 and the percentage starts at 41. They are checked apart
    // because without an old file the label stays blank while " 100 %" is still drawn.
    EXPECT_EQ(f.screen().text(15, 20, 21),
              c.previous ? "Merging files       :" : std::string(21, ' '));
    EXPECT_EQ(f.screen().text(15, 41, 6), " 100 %");
    EXPECT_EQ(f.t.machine.video.attrAt(15, 41), 0x1E);
  }
}

// The update is looked for before any leftover is dealt with, so even a .TMP beside its directory
// file survives, and no progress row is drawn.
TEST(MergeOne, AMissingUpdateFileTouchesNothing) {
  MergeFixture f;
  ScratchFolder::write(f.directoryName(), "OLD\r\n");
  ScratchFolder::write(f.temporaryName(), "LEFT\r\n");
  EXPECT_FALSE(f.merge());
  EXPECT_EQ(ScratchFolder::read(f.directoryName()), "OLD\r\n");
  EXPECT_EQ(ScratchFolder::read(f.temporaryName()), "LEFT\r\n");
  EXPECT_EQ(f.screen().text(14, 20, 20), std::string(20, ' '));
}

// What a leftover .TMP means depends on the directory file. Beside one it is stale, and its line
// must not reach the result; without one it is the old contents and is merged as such.
TEST(MergeOne, ALeftoverTemporaryFileIsDeletedBesideItsDirectoryFileAndRestoredWithoutIt) {
  {
    MergeFixture f;
    ScratchFolder::write(f.directoryName(), "OLD\r\n");
    ScratchFolder::write(f.temporaryName(), "STALE\r\n");
    ScratchFolder::write(f.updateName(), "U\r\n");
    ASSERT_TRUE(f.merge());
    EXPECT_EQ(ScratchFolder::read(f.directoryName()), "U\r\nOLD\r\n");
    EXPECT_FALSE(ScratchFolder::exists(f.temporaryName()));
  }
  {
    // An interrupted run left the previous contents only under the temporary name.
    MergeFixture f;
    ScratchFolder::write(f.temporaryName(), "ONLY COPY\r\n");
    ScratchFolder::write(f.updateName(), "U\r\n");
    ASSERT_TRUE(f.merge());
    EXPECT_EQ(ScratchFolder::read(f.directoryName()), "U\r\nONLY COPY\r\n");
    EXPECT_FALSE(ScratchFolder::exists(f.temporaryName()));
    EXPECT_EQ(f.screen().text(15, 20, 21), "Merging files       :");
  }
}

// With suffix .TMP the directory file has the very name used for leftovers, GAMES.TMP, and must
// not be deleted as one; .tmp differs from it only in case.
TEST(MergeOne, ACatalogSuffixOfTmpMergesIntoItsOwnFile) {
  for (const char* suffix : {".TMP", ".tmp"}) {
    SCOPED_TRACE(suffix);
    MergeFixture f(suffix);
    ScratchFolder::write(f.directoryName(), "OLD\r\n");
    ScratchFolder::write(f.updateName(), "U\r\n");
    ASSERT_TRUE(f.merge());
    EXPECT_EQ(ScratchFolder::read(f.directoryName()), "U\r\nOLD\r\n");
    // The second merge takes the first one's output as its old file, so the update's line appears
    // twice.
    ASSERT_TRUE(f.merge());
    EXPECT_EQ(ScratchFolder::read(f.directoryName()), "U\r\nU\r\nOLD\r\n");
  }
}

// An update that exists but is empty is not the same as a missing one: merge() throws instead of
// returning false, and the error names the update file.
TEST(MergeOne, AnUpdateFileWithoutALineEndsThroughTheTrapWithTheOldFileInPlace) {
  MergeFixture f;
  ScratchFolder::write(f.directoryName(), "OLD\r\n");
  ScratchFolder::write(f.updateName(), "");
  try {
    f.merge();
    ADD_FAILURE() << "merged";
  } catch (const kv::MergeError& error) {
    EXPECT_EQ(error.code, pc::err::inputPastEnd);
    EXPECT_EQ(error.file, f.updateName());
  }
  EXPECT_EQ(ScratchFolder::read(f.directoryName()), "OLD\r\n");
  EXPECT_FALSE(ScratchFolder::exists(f.temporaryName()));
  // A rerun with the update in place gives the right file.
  ScratchFolder::write(f.updateName(), "U\r\n");
  ASSERT_TRUE(f.merge());
  EXPECT_EQ(ScratchFolder::read(f.directoryName()), "U\r\nOLD\r\n");
}

// Mode 0640 is telling because a file created with 0666 under the common umask 022 would get 0644.
TEST(MergeOne, TheNewFileKeepsTheOldFilesPermissions) {
  MergeFixture f;
  ScratchFolder::write(f.directoryName(), "OLD\r\n");
  std::filesystem::permissions(f.directoryName(), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write |
                                                      std::filesystem::perms::group_read);
  ScratchFolder::write(f.updateName(), "U\r\n");
  ASSERT_TRUE(f.merge());
  EXPECT_EQ(std::filesystem::status(f.directoryName()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

// DOS refuses to write a read-only file: a directory file without a write bit, whoever runs the
// merge, stays as it is, and the error names it. A write bit for anyone is enough to merge.
TEST(MergeOne, AReadOnlyDirectoryFileIsRefusedWith75AndStaysAsItIs) {
  for (const mode_t mode : {0444, 0400, 0464}) {
    // The trace prints the mode in decimal: 292 for 0444, 256 for 0400 and 308 for 0464.
    SCOPED_TRACE(mode);
    MergeFixture f;
    ScratchFolder::write(f.directoryName(), "OLD\r\n");
    ScratchFolder::write(f.updateName(), "U\r\n");
    ASSERT_EQ(::chmod(f.directoryName().c_str(), mode), 0);
    // Zero stands for "nothing was thrown", which is what the 0464 case expects below.
    int code = 0;
    std::string file;
    try {
      f.merge();
    } catch (const kv::MergeError& error) {
      code = error.code;
      file = error.file;
    }
    struct stat info {};
    ASSERT_EQ(::stat(f.directoryName().c_str(), &info), 0);
    // The mask removes the file type bits that st_mode also holds. The mode must be unchanged
    // after a refusal and after a merge alike.
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(folderNames(), (std::set<std::string>{f.directoryName(), f.updateName()}));
    // Only the group may write here, so the owner's own write bit is not what decides.
    if (mode == 0464) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(ScratchFolder::read(f.directoryName()), "U\r\nOLD\r\n");
      continue;
    }
    EXPECT_EQ(code, pc::err::pathFileAccessError);
    EXPECT_EQ(file, f.directoryName());
    ::chmod(f.directoryName().c_str(), 0644);
    EXPECT_EQ(ScratchFolder::read(f.directoryName()), "OLD\r\n");
  }
}

// A catalog suffix that is the update's extension, or two names of one file: the merge would put
// the file in front of itself. It is taken as no update file, and nothing changes.
TEST(MergeOne, AnUpdateFileThatIsTheDirectoryFileIsNotMerged) {
  {
    // The suffix makes the directory file's name GAMES.F92, the same as the update's. A merge
    // would have left "U" twice.
    MergeFixture f(".F92");
    ScratchFolder::write(f.updateName(), "U\r\n");
    EXPECT_FALSE(f.merge());
    EXPECT_EQ(ScratchFolder::read(f.updateName()), "U\r\n");
    EXPECT_TRUE(kv::updateIsDirectoryFile(f.header, f.grid, f.cell, ".F92"));
  }
  MergeFixture f;
  ScratchFolder::write(f.updateName(), "U\r\n");
  // The names differ here but lead to one file, so comparing names alone would not notice it.
  std::filesystem::create_hard_link(f.updateName(), f.directoryName());
  EXPECT_FALSE(f.merge());
  EXPECT_EQ(ScratchFolder::read(f.updateName()), "U\r\n");
  EXPECT_EQ(folderNames(), (std::set<std::string>{f.directoryName(), f.updateName()}));
  EXPECT_EQ(f.screen().text(14, 20, 20), std::string(20, ' '));  // no merge began
}

}  // namespace
