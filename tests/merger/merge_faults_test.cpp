// The previous directory contents survive every failure and every kill of a merge, and a rerun
// of the same merge then gives the right file.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "merge_fixture.h"
#include "platform/host_faults.h"
#include "platform/run_time_error.h"

namespace {

std::string linesOf(const std::string& stem, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string line = stem + std::to_string(i);
    line.resize(80, '.');
    text += line + "\r\n";
  }
  return text;
}

struct FaultCase {
  const char* what;
  bool previousUnderTemporaryName;  // left there by an interrupted earlier merge
  int errorNumber;
  int expectedCode;
};

TEST(MergeFaults, AFailureAtAnyHostOperationLeavesTheOldContentsAndARerunGivesTheNew) {
  const std::string previous = linesOf("OLD", 3000);  // about 250 KB: several buffers
  const std::string update = linesOf("NEW", 800);
  const std::string expected = update + previous;
  for (const FaultCase c :
       {FaultCase{"read/write error", false, EIO, pc::err::deviceIoError},
        FaultCase{"full disk", false, ENOSPC, pc::err::diskFull},
        FaultCase{"full disk, old file as .TMP", true, ENOSPC, pc::err::diskFull}}) {
    SCOPED_TRACE(c.what);
    MergeFixture f;
    ScratchFolder::write(f.updateName(), update);
    int failures = 0, failuresAfterCommit = 0;
    for (long n = 0;; ++n) {
      SCOPED_TRACE("failing host operation " + std::to_string(n + 1));
      std::filesystem::remove(f.directoryName());
      ScratchFolder::write(c.previousUnderTemporaryName ? f.temporaryName() : f.directoryName(),
                           previous);
      pc::hostfaults::failAfter(n, c.errorNumber);
      bool merged = false;
      try {
        merged = f.merge();
      } catch (const pc::RunTimeError& error) {
        EXPECT_EQ(error.code, c.expectedCode);
      }
      const bool faultFired = pc::hostfaults::fired();
      pc::hostfaults::clear();
      if (merged) {
        // A failing operation whose failure loses nothing (closing an input) lets it through.
        EXPECT_TRUE(ScratchFolder::read(f.directoryName()) == expected);
        if (!faultFired) break;
        continue;
      }
      ++failures;
      // A failure after the new version went into place (the folder sync) leaves the new
      // contents; any earlier one the old contents, whole under the directory file's name or
      // still where the earlier run left them. Nothing half-written is left behind.
      const std::string directoryNow = ScratchFolder::exists(f.directoryName())
                                           ? ScratchFolder::read(f.directoryName())
                                           : std::string();
      if (directoryNow == expected) {
        ++failuresAfterCommit;
        continue;
      }
      if (ScratchFolder::exists(f.directoryName())) {
        EXPECT_TRUE(directoryNow == previous) << directoryNow.size() << " bytes";
        EXPECT_EQ(folderNames(), (std::set<std::string>{f.directoryName(), f.updateName()}));
      } else {
        EXPECT_TRUE(ScratchFolder::read(f.temporaryName()) == previous);
        EXPECT_EQ(folderNames(), (std::set<std::string>{f.temporaryName(), f.updateName()}));
      }
      ASSERT_TRUE(f.merge());
      EXPECT_TRUE(ScratchFolder::read(f.directoryName()) == expected);
      EXPECT_FALSE(ScratchFolder::exists(f.temporaryName()));
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(failures, 10);
    EXPECT_LT(failuresAfterCommit, 3);
  }
}

// Runs the merge in a child process and ends it with `signal` after `delay`.
void mergeAndKill(MergeFixture& f, std::chrono::microseconds delay, int signal) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool merged = false;
    try {
      merged = f.merge();
    } catch (...) {
    }
    _exit(merged ? 0 : 1);
  }
  std::this_thread::sleep_for(delay);
  kill(child, signal);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

TEST(MergeFaults, AKillAtAnyMomentLeavesTheOldOrTheCompleteNewContents) {
  const std::string previous = linesOf("OLD", 50000);  // about 4 MB
  const std::string update = linesOf("NEW", 12000);    // about 1 MB
  const std::string expected = update + previous;
  MergeFixture f;
  ScratchFolder::write(f.updateName(), update);
  ScratchFolder::write(f.directoryName(), previous);
  const std::set<std::string> keep{f.directoryName(), f.updateName()};

  const auto start = std::chrono::steady_clock::now();
  mergeAndKill(f, std::chrono::microseconds(0), 0);  // signal 0: runs to its end
  const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_EQ(ScratchFolder::read(f.directoryName()), expected);

  const int signals[] = {SIGKILL, SIGKILL, SIGTERM, SIGINT};
  constexpr int kills = 32;
  int keptOld = 0, foundNew = 0;
  for (int i = 0; i < kills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i));
    ScratchFolder::write(f.directoryName(), previous);
    mergeAndKill(f, duration * i / (kills - 8), signals[i % 4]);
    const std::string after = ScratchFolder::read(f.directoryName());
    if (after == previous) {
      ++keptOld;
    } else {
      ASSERT_EQ(after.size(), expected.size());
      ASSERT_TRUE(after == expected);
      ++foundNew;
    }
    EXPECT_FALSE(ScratchFolder::exists(f.temporaryName()));
    if (after == previous) {
      // The rerun also removes what the killed merge had half written.
      ASSERT_TRUE(f.merge());
      ASSERT_TRUE(ScratchFolder::read(f.directoryName()) == expected);
    }
    EXPECT_EQ(folderNames(), keep);
  }
  RecordProperty("kept_old", keptOld);
  RecordProperty("found_new", foundNew);
  EXPECT_GT(keptOld, 0);
  EXPECT_GT(foundNew, 0);
}

// A real full disk: a 1 MiB tmpfs in a private mount namespace of a child process.
TEST(MergeFaults, AFullTmpfsEndsWithDiskFullAndTheOldFileWhole) {
  MergeFixture f;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", ".", "tmpfs", 0, "size=1m") != 0 || chdir("../") != 0 ||
        chdir(f.folder.path.c_str()) != 0) {
      _exit(77);
    }
    const std::string previous = linesOf("OLD", 5000);  // about 410 KB
    const std::string update = linesOf("NEW", 3500);    // about 287 KB
    ScratchFolder::write(f.directoryName(), previous);
    ScratchFolder::write(f.updateName(), update);
    int code = 0;
    try {
      f.merge();
    } catch (const pc::RunTimeError& error) {
      code = error.code;
    }
    if (code != pc::err::diskFull) _exit(10);
    if (ScratchFolder::read(f.directoryName()) != previous) _exit(11);
    if (folderNames() != std::set<std::string>{f.directoryName(), f.updateName()}) _exit(12);
    if (mount("tmpfs", ".", "tmpfs", MS_REMOUNT, "size=4m") != 0 || !f.merge()) _exit(13);
    _exit(ScratchFolder::read(f.directoryName()) == update + previous ? 0 : 14);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount namespace with a tmpfs here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 wrong error, 11 old file changed, 12 files left, "
                                       "13 rerun failed, 14 rerun gave a wrong file";
}

}  // namespace
