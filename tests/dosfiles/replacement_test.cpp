/*
 * Checks that a replacement made through pc::DosFiles leaves its target alone until commit, and
 * vanishes if it is closed or destroyed first. The tests compare the folder listing as well as the
 * contents, so a leftover working file fails them too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dos_test_folder.h"
#include "platform/dos_files.h"

namespace {

using Replacement = DosTestFolder;

mode_t permissionsOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
  return info.st_mode & 07777;
}

TEST_F(Replacement, CommitPutsTheNewVersionInPlaceWithTheOldPermissions) {
  put("Dir.Cat", "old\r\n");
  ASSERT_EQ(chmod("Dir.Cat", 0640), 0);
  pc::DosFiles files;
  // The name differs in case from the file on disk; the listing after the commit must still show
  // the old spelling, "Dir.Cat".
  auto next = files.createReplacement("DIR.CAT");
  next->writeLine("new");
  EXPECT_EQ(contents("Dir.Cat"), "old\r\n");  // untouched until the commit
  EXPECT_EQ(listing().size(), 2u);            // the new version waits beside it
  next->commit();
  EXPECT_EQ(listing(), std::vector<std::string>{"Dir.Cat"});
  EXPECT_EQ(contents("Dir.Cat"), "new\r\n");
  EXPECT_EQ(permissionsOf("Dir.Cat"), 0640u);
  next->commit();  // once is enough
  EXPECT_EQ(contents("Dir.Cat"), "new\r\n");
}

TEST_F(Replacement, AMissingTargetIsCreated) {
  pc::DosFiles files;
  auto next = files.createReplacement("NEW.CFG");
  next->write("a,b");
  next->commit();
  EXPECT_EQ(listing(), std::vector<std::string>{"NEW.CFG"});
  EXPECT_EQ(contents("NEW.CFG"), "a,b");
}

TEST_F(Replacement, WithoutCommitTheTargetStaysAndNothingIsLeftBehind) {
  put("keep.txt", "old");
  pc::DosFiles files;
  {
    auto dropped = files.createReplacement("keep.txt");
    // The block ends without a commit, so destroying `dropped` has to discard all 200000
    // characters.
    dropped->writeLine(std::string(200000, 'n'));
  }
  auto closed = files.createReplacement("keep.txt");
  closed->writeLine("n");
  closed->close();
  // Closing gives up the replacement: a later commit must raise badFileNumber and leave the target
  // as it was.
  EXPECT_EQ(errorCodeOf([&] { closed->commit(); }), pc::err::badFileNumber);
  auto fresh = files.createReplacement("never.txt");
  // With no target beforehand, dropping the replacement must not create "never.txt" either.
  fresh.reset();
  EXPECT_EQ(listing(), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(contents("keep.txt"), "old");
}

}  // namespace
