/*
 * Checks how the end of a program body, by exception or by normal return, leads to the closing
 * path. caughtError turns the exception into a code and an address; runTrapped runs the body,
 * reports an error if there was one, and then leaves with ProgramEnd in both cases.
 */
#include "lib/frame/error_trap.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "lib/frame/program_frame.h"
#include "platform/run_time_error.h"
#include "support/test_machine.h"

namespace {

// caughtError takes no argument and looks at the exception being handled, so it has to be called
// inside the catch block.
template <typename Exception>
kv::TrappedError trap(Exception exception) {
  try {
    throw exception;
  } catch (...) {
    return kv::caughtError();
  }
}

TEST(ErrorTrap, MapsWhatEndedTheBodyToACodeAndAnAddress) {
  const kv::TrappedError runTime = trap(pc::RunTimeError(61, 121));
  EXPECT_EQ(runTime.code, 61);
  EXPECT_EQ(runTime.address, 121);
  const kv::TrappedError memory = trap(std::bad_alloc());
  EXPECT_EQ(memory.code, 7);
  EXPECT_EQ(memory.address, 0);
  const kv::TrappedError other = trap(std::logic_error("bug"));
  EXPECT_EQ(other.code, 51);
  EXPECT_EQ(other.address, 0);
  // ProgramEnd is not an error: it gets no code and passes on through caughtError.
  EXPECT_THROW(trap(pc::ProgramEnd{0}), pc::ProgramEnd);
}

TEST(ErrorTrap, AnErrorIsReportedBeforeTheClosingPath) {
  TestMachine t;
  t.backend->key("x");
  kv::Mouse mouse;
  EXPECT_THROW(kv::runTrapped(
                   [] {
                     kv::startUp(kv::mergerIdentity());
                     pc::raiseError(53, 101);
                   },
                   mouse),
               pc::ProgramEnd);
  EXPECT_EQ(t.machine.speaker.bellCount(), 3);  // the report's bells
  EXPECT_TRUE(t.backend->scriptDone());         // its key was consumed
  // The report sounds no tone, so this single one comes from the closing path and proves that it
  // ran after the error.
  ASSERT_EQ(t.machine.speaker.tones().size(), 1u);
  EXPECT_EQ(t.machine.speaker.tones()[0].frequency, 54);
}

TEST(ErrorTrap, ANormalEndGoesStraightToTheClosingPath) {
  TestMachine t;
  kv::Mouse mouse;
  EXPECT_THROW(kv::runTrapped([] { kv::startUp(kv::readerIdentity()); }, mouse), pc::ProgramEnd);
  EXPECT_EQ(t.machine.speaker.bellCount(), 0);
  EXPECT_EQ(t.machine.speaker.tones().size(), 1u);
  // The closing tone lasts one tick, 1/18.2 s, and the pause 20 s, about 20.055 s in all.
  EXPECT_NEAR(t.backend->now(), 20 + 1 / 18.2, 1e-6);
}

}  // namespace
