// Runs without a terminal: the virtual clock, the missing keyboard and the run's outcome.
#include "programs/batch_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "lib/frame/error_report.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "platform/report_output.h"
#include "support/scratch_folder.h"

namespace {

TEST(BatchRun, PausesCostNoTimeAndTheCommandTailArrives) {
  double paused = 0;
  std::string tail;
  const kv::RunResult result = kv::runBatch(" 0392", [&] {
    auto& machine = pc::machine();
    const double before = machine.clock.monotonicSeconds();
    machine.clock.pause(20);
    machine.clock.pause(20);
    paused = machine.clock.monotonicSeconds() - before;
    tail = machine.commandLine;
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.message, "");
  EXPECT_GE(paused, 40);
  EXPECT_EQ(tail, " 0392");
}

TEST(BatchRun, AWaitForAKeyEndsTheRunInsteadOfHanging) {
  const kv::RunResult result = kv::runBatch("", [] { pc::machine().keyboard.waitKey(); });
  EXPECT_EQ(result.status, 70);
  EXPECT_EQ(result.message, "internal error: a key was awaited in a run without a terminal");
  // A poll that finds no key is no wait: the run goes on.
  EXPECT_EQ(kv::runBatch("", [] { EXPECT_EQ(pc::machine().keyboard.read(), ""); }).status, 0);
}

TEST(BatchRun, NotedFailuresAndEndsGiveTheStatusesOfAnInteractiveRun) {
  const kv::RunResult failed = kv::runBatch("", [] {
    kv::noteErrorOutcome(53);
    kv::noteErrorOutcome(61);  // the first failure stands
  });
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.message, "error 53, file not found");
  EXPECT_EQ(kv::runBatch("", [] { throw pc::ProgramEnd{2}; }).status, 2);
}

// Standard output of the test process pointed at `path` for the length of one call.
template <typename Action>
void withStandardOutput(const char* path, Action action) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int target = open(path, O_WRONLY | O_TRUNC | O_CREAT, 0600);
  dup2(target, STDOUT_FILENO);
  close(target);
  action();
  dup2(saved, STDOUT_FILENO);
  close(saved);
}

TEST(BatchRun, TheReportGoesToStandardOutputAndAFailedWriteFailsTheRun) {
  ScratchFolder folder;
  kv::RunResult written;
  withStandardOutput("report.txt", [&] {
    written = kv::runBatch("", [] {
      pc::writeReport("MASTER.DIR: 3 lines\n");
      pc::writeReport("done\n");
    });
  });
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(ScratchFolder::read("report.txt"), "MASTER.DIR: 3 lines\ndone\n");
  kv::RunResult full;
  withStandardOutput("/dev/full", [&] { full = kv::runBatch("", [] { pc::writeReport("x\n"); }); });
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.message, "error 57, device i/o error");
}

}  // namespace
