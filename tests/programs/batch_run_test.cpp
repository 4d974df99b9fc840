// Runs without a terminal: the virtual clock, the missing keyboard and the run's outcome.
#include "programs/batch_run.h"

#include <gtest/gtest.h>

#include "lib/frame/error_report.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "platform/run_time_error.h"

namespace {

// The two pauses add up to 40 seconds on the machine's clock, while the test itself does not wait
// for them.
TEST(BatchRun, PausesCostNoTimeAndTheCommandTailArrives) {
  double paused = 0;
  std::string tail;
  const kv::RunResult result = kv::runBatch(" 0392", [&] {
    auto& machine = pc::machine();
    const double before = machine.clock.monotonicSeconds();
    machine.clock.pause(20);
    machine.clock.pause(20);
    // Measured as a difference, so the clock may start at any value. The body copies its findings
    // into locals because they are checked after runBatch has returned.
    paused = machine.clock.monotonicSeconds() - before;
    tail = machine.commandLine;
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.message, "");
  EXPECT_GE(paused, 40);
  EXPECT_EQ(tail, " 0392");
}

TEST(BatchRun, AWaitForAKeyEndsTheRunInsteadOfHanging) {
  // With no keyboard to answer, waitKey would block for good; the run ends with the internal error
  // status 70 instead.
  const kv::RunResult result = kv::runBatch("", [] { pc::machine().keyboard.waitKey(); });
  EXPECT_EQ(result.status, 70);
  EXPECT_EQ(result.message, "internal error: a key was awaited in a run without a terminal");
  // A poll that finds no key is no wait: the run goes on.
  EXPECT_EQ(kv::runBatch("", [] { EXPECT_EQ(pc::machine().keyboard.read(), ""); }).status, 0);
}

// A noted error lets the body go on and still makes the status 1, while a thrown ProgramEnd
// carries its own status, here 2.
TEST(BatchRun, NotedFailuresAndEndsGiveTheStatusesOfAnInteractiveRun) {
  const kv::RunResult failed = kv::runBatch("", [] {
    kv::noteErrorOutcome(53);
    kv::noteErrorOutcome(61);  // the first failure stands
  });
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.message, "error 53, file not found");
  EXPECT_EQ(kv::runBatch("", [] { throw pc::ProgramEnd{2}; }).status, 2);
}

// Nothing in the body catches or notes the error, so runBatch itself has to turn it into status 1
// and a message.
TEST(BatchRun, ARunTimeErrorThatLeavesTheBodyFailsTheRun) {
  const kv::RunResult failed =
      kv::runBatch("", [] { pc::raiseError(pc::err::deviceIoError, pc::addr::writeText); });
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.message, "error 57, device i/o error");
}

}  // namespace
