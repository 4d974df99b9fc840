// The registry of scratch files: what removeAll removes, and the files a signal takes with it.
#include "platform/scratch_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/signal_owner.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace scratch = pc::scratch_files;

void touch(const std::string& name) {
  ScratchFolder::write(name, "half written");
}

TEST(ScratchFiles, RemoveAllTakesTheRegisteredFilesOnly) {
  ScratchFolder folder;
  // All four files exist, but user.dir is never registered and forgotten.rnd is taken off the list
  // again.
  for (const char* name : {"temp.rnd", "other.rnd", "user.dir", "forgotten.rnd"}) touch(name);
  ASSERT_TRUE(scratch::add("temp.rnd"));  // relative: taken from the folder of the moment
  ASSERT_TRUE(scratch::add((folder.path / "other.rnd").string()));
  ASSERT_TRUE(scratch::add("forgotten.rnd"));
  // Registered by its relative name and forgotten by its full path: both spellings mean the same
  // entry. Forgetting an unknown name, as below, does nothing.
  scratch::forget((folder.path / "forgotten.rnd").string());
  scratch::forget("never-registered");
  // From here the relative name "temp.rnd" no longer leads to the file, so removeAll must have
  // kept the full path.
  fs::current_path(folder.previous);
  scratch::removeAll();
  EXPECT_FALSE(fs::exists(folder.path / "temp.rnd"));
  EXPECT_FALSE(fs::exists(folder.path / "other.rnd"));
  EXPECT_TRUE(fs::exists(folder.path / "user.dir"));
  EXPECT_TRUE(fs::exists(folder.path / "forgotten.rnd"));
  touch((folder.path / "temp.rnd").string());
  scratch::removeAll();  // removed files are forgotten: a new file of that name stays
  EXPECT_TRUE(fs::exists(folder.path / "temp.rnd"));
  fs::current_path(folder.path);
}

TEST(ScratchFiles, AFullRegistryOrAnOverlongPathIsRefused) {
  ScratchFolder folder;
  // The names need no files behind them; registering looks for room, not for existence.
  for (int i = 0; i < scratch::capacity; ++i) ASSERT_TRUE(scratch::add(std::to_string(i)));
  EXPECT_FALSE(scratch::add("one-more"));
  scratch::forget("7");
  EXPECT_TRUE(scratch::add("one-more"));
  // Empties the registry, which the whole process shares; otherwise the long path could be refused
  // for lack of room and not for its length.
  scratch::removeAll();
  EXPECT_FALSE(scratch::add(std::string(scratch::pathCapacity, 'x')));
  EXPECT_TRUE(scratch::add("after"));
  scratch::removeAll();
}

TEST(ScratchFiles, OnlyEndsAskedForFromOutsideRemoveThem) {
  ScratchFolder folder;
  touch("temp.rnd");
  scratch::add("temp.rnd");
  // Calls the steps directly without raising a signal, so the test process lives on. A crash
  // leaves the files in place; a hang-up removes them.
  pc::signal_owner::runEndingSteps(SIGSEGV);
  pc::signal_owner::runEndingSteps(SIGABRT);
  EXPECT_TRUE(fs::exists("temp.rnd"));
  pc::signal_owner::runEndingSteps(SIGHUP);
  EXPECT_FALSE(fs::exists("temp.rnd"));
}

TEST(ScratchFiles, ASignalRemovesThemBeforeTheProgramEndsOfIt) {
  ScratchFolder folder;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    touch("temp.rnd");
    touch("user.dir");
    // Through this pipe the child says that its cleanup is in place. A signal sent earlier could
    // end it first and leave temp.rnd behind.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      scratch::add("temp.rnd");
      // Stays in force until the signal comes, because the endless loop below never leaves its
      // scope.
      const pc::signal_owner::EndingCleanup cleanup;
      [[maybe_unused]] const ssize_t written = write(ready[1], "r", 1);
      for (;;) pause();
    }
    // With the parent's write end closed, read() returns 0 if the child dies early, and does not
    // wait forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    // The child must end of the signal itself, not by a normal exit, so that its parent sees the
    // true cause.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    EXPECT_FALSE(fs::exists("temp.rnd"));
    EXPECT_TRUE(fs::exists("user.dir"));
  }
}

}  // namespace
