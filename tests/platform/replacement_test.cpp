#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "dos_test_folder.h"
#include "platform/dos_files.h"
#include "platform/scratch_files.h"

namespace {

struct Replacement : DosTestFolder {
  // The hidden new versions in the test folder.
  static std::vector<std::string> newVersions(const std::string& folder = ".") {
    std::vector<std::string> names;
    for (const auto& name : listing(folder)) {
      if (name.starts_with(".kv-new-")) names.push_back(name);
    }
    return names;
  }

  // A child process that is killed while it writes a new version of `target`; the new version it
  // leaves behind (empty when there is not exactly one).
  static std::string leftByKilledWriter(const std::string& target,
                                        const std::string& folder = ".") {
    const std::vector<std::string> before = newVersions(folder);
    int ready[2];
    if (pipe(ready) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
      try {
        pc::DosFiles files;
        auto next = files.createReplacement(target);
        next->writeLine(std::string(100000, 'x'));
        next->sync();
        const char byte = 1;
        if (write(ready[1], &byte, 1) == 1) {
          for (;;) pause();
        }
      } catch (...) {
      }
      _exit(1);
    }
    close(ready[1]);
    char byte = 0;
    const bool written = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::vector<std::string> left;
    const std::vector<std::string> after = newVersions(folder);
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(left));
    return written && left.size() == 1 ? left.front() : std::string();
  }
};

// `name` with its owner's process id changed to `pid`.
std::string ownedBy(const std::string& name, pid_t pid) {
  const auto numberDash = name.rfind('-');
  const auto pidDash = name.rfind('-', numberDash - 1);
  return name.substr(0, pidDash + 1) + std::to_string(pid) + name.substr(numberDash);
}

mode_t permissionsOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST_F(Replacement, CommitPutsTheNewVersionInPlaceWithTheOldPermissions) {
  put("Dir.Cat", "old\r\n");
  ASSERT_EQ(chmod("Dir.Cat", 0640), 0);
  pc::DosFiles files;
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
    dropped->writeLine(std::string(200000, 'n'));
  }
  auto closed = files.createReplacement("keep.txt");
  closed->writeLine("n");
  closed->close();
  EXPECT_EQ(errorCodeOf([&] { closed->commit(); }), pc::err::badFileNumber);
  auto fresh = files.createReplacement("never.txt");
  fresh.reset();
  EXPECT_EQ(listing(), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(contents("keep.txt"), "old");
}

TEST_F(Replacement, TheCleanupOfASignalTakesTheNewVersionAndNeverTheFileItBecame) {
  put("UTL.DIR", "old\r\n");
  pc::DosFiles files;
  auto ended = files.createReplacement("UTL.DIR");
  ended->writeLine(std::string(100000, 'n'));
  pc::scratch_files::removeAll();  // what TERM, HUP or INT do before the program ends
  EXPECT_EQ(listing(), std::vector<std::string>{"UTL.DIR"});
  EXPECT_EQ(contents("UTL.DIR"), "old\r\n");
  auto finished = files.createReplacement("UTL.DIR");
  finished->writeLine("new");
  finished->commit();
  pc::scratch_files::removeAll();
  EXPECT_EQ(listing(), std::vector<std::string>{"UTL.DIR"});
  EXPECT_EQ(contents("UTL.DIR"), "new\r\n");
}

TEST_F(Replacement, ANewReplacementRemovesWhatEndedProcessesLeftForTheSameTargetOnly) {
  put("DIR.CAT", "old");
  put("OTHER.CAT", "other");
  const std::string killed = leftByKilledWriter("DIR.CAT");
  const std::string otherTarget = leftByKilledWriter("OTHER.CAT");
  ASSERT_FALSE(killed.empty());
  ASSERT_FALSE(otherTarget.empty());
  EXPECT_EQ(contents("DIR.CAT"), "old");
  // A process still running holds a new version of the same target.
  const pid_t running = fork();
  if (running == 0) {
    for (;;) pause();
  }
  const std::string live = ownedBy(killed, running);
  put(live, "being written");
  put(".kv-new-999999999-1-0", "not of this form");
  put("keep.txt", "keep");

  pc::DosFiles files;
  auto next = files.createReplacement("dir.cat");
  next->writeLine("new");
  next->commit();
  EXPECT_EQ(contents("DIR.CAT"), "new\r\n");
  EXPECT_FALSE(present(killed));
  EXPECT_EQ(contents(live), "being written");
  EXPECT_TRUE(present(otherTarget));
  EXPECT_TRUE(present(".kv-new-999999999-1-0"));
  EXPECT_EQ(contents("keep.txt"), "keep");

  // Once that process has ended, its new version goes too.
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  files.createReplacement("DIR.CAT").reset();
  EXPECT_FALSE(present(live));
  std::vector<std::string> expected{otherTarget, ".kv-new-999999999-1-0", "DIR.CAT", "OTHER.CAT",
                                    "keep.txt"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listing(), expected);
}

// The hidden name cannot be guessed: links planted under every name a counter would give, and
// one under the name just drawn, neither stop the replacement nor lead its writes elsewhere.
TEST_F(Replacement, ItsHiddenFileIsCreatedAnewUnderANameNoOneCanGuessAndNeverThroughALink) {
  put("DIR.CAT", "old");
  put("outside", "not to be touched");
  pc::DosFiles files;
  auto first = files.createReplacement("DIR.CAT");
  const std::vector<std::string> drawn = newVersions();
  ASSERT_EQ(drawn.size(), 1u);
  first.reset();
  const std::string name = drawn.front();
  const std::string stem = name.substr(0, name.rfind('-') + 1);
  EXPECT_GE(name.size() - stem.size(), 10u);  // 64 random bits in decimal
  for (int n = 0; n <= 200; ++n) {
    ASSERT_EQ(symlink("outside", (stem + std::to_string(n)).c_str()), 0);
  }
  ASSERT_EQ(symlink("dangling-target", name.c_str()), 0);
  auto next = files.createReplacement("DIR.CAT");
  next->writeLine("new");
  next->commit();
  EXPECT_EQ(contents("DIR.CAT"), "new\r\n");
  EXPECT_EQ(contents("outside"), "not to be touched");
  EXPECT_FALSE(present("dangling-target"));
  EXPECT_EQ(newVersions().size(), 202u);  // the planted links, and nothing else
}

// What ended processes left for any target goes at once, without a replacement of that target;
// the files of live processes and of other machines stay.
TEST_F(Replacement, AbandonedNewVersionsOfEveryTargetInAFolderAreRemoved) {
  makeFolder("AREA");
  put("AREA/GEN.DIR", "old");
  put("AREA/UTL.DIR", "old");
  const std::string killed = leftByKilledWriter("AREA/GEN.DIR", "AREA");
  ASSERT_FALSE(killed.empty());
  ASSERT_FALSE(leftByKilledWriter("AREA/UTL.DIR", "AREA").empty());
  const std::string live = ownedBy(killed, getpid());
  put("AREA/" + live, "being written");
  const std::string otherMachine = ".kv-new-0123456789abcdef-00000000-1-1";
  put("AREA/" + otherMachine, "another machine's");
  pc::DosFiles files;
  files.removeAbandonedReplacements("area\\GEN.DIR");
  std::vector<std::string> expected{live, otherMachine, "GEN.DIR", "UTL.DIR"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listing("AREA"), expected);
  files.removeAbandonedReplacements("MISSING\\X.DIR");  // nothing there: nothing happens
}

}  // namespace
