// Old files held across the steps that drop their last name, and freed by closing threads.
#include "platform/deferred_freeing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "dos_test_folder.h"
#include "platform/host_calls.h"
#include "platform/host_faults.h"

namespace {

using DeferredFreeingTest = DosTestFolder;

// The iterator's own handle is counted too. It adds the same to each count, so comparing two
// counts stays exact.
long openHandles() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

TEST_F(DeferredFreeingTest, StepsAreMadeAndEveryHeldHandleIsClosedByTheEnd) {
  // More steps than handles may wait, with closing threads and, a fault armed, without them.
  constexpr int steps = 3 * static_cast<int>(pc::DeferredFreeing::heldAtMost);
  // The second round reuses the names of the first, which is why the surviving files are removed
  // at the end of each round.
  for (const bool faultArmed : {false, true}) {
    for (int n = 0; n < steps; ++n) {
      put("old" + std::to_string(n), std::string(8192, 'o'));
      put("new" + std::to_string(n), "new " + std::to_string(n));
    }
    const long before = openHandles();
    // The fault is set a million operations away, so it is armed through the whole round while the
    // steps still succeed.
    if (faultArmed) pc::hostfaults::failAfter(1'000'000, EIO);
    {
      // The inner scope matters: the handles are counted only after the destructor has run, when
      // none may still be held.
      pc::DeferredFreeing freeing;
      // Each pass uses up two old files: the even one is replaced by a rename, the odd one
      // deleted. The odd new file is removed directly, so only the even old names remain, half of
      // the steps.
      for (int n = 0; n < steps; n += 2) {
        const std::string to = "old" + std::to_string(n);
        const std::string from = "new" + std::to_string(n);
        EXPECT_EQ(freeing.dropName(to, [&] { return pc::hostRename(from, to); }), 0);
        const std::string gone = "old" + std::to_string(n + 1);
        EXPECT_EQ(freeing.dropName(gone, [&] { return pc::hostUnlink(gone); }), 0);
        pc::hostUnlink("new" + std::to_string(n + 1));
      }
    }
    pc::hostfaults::clear();
    EXPECT_EQ(openHandles(), before) << faultArmed;
    ASSERT_EQ(listing().size(), static_cast<std::size_t>(steps / 2)) << faultArmed;
    for (int n = 0; n < steps; n += 2) {
      EXPECT_EQ(contents("old" + std::to_string(n)), "new " + std::to_string(n));
      std::filesystem::remove("old" + std::to_string(n));
    }
  }
}

TEST_F(DeferredFreeingTest, AStepThatFailsReturnsItsErrorAndAMissingNameIsNoHold) {
  put("link-target", "kept");
  std::filesystem::create_symlink("link-target", "link");
  const long before = openHandles();
  {
    pc::DeferredFreeing freeing;
    // Cleared first, so the ENOENT seen below must have been set during the call and not left from
    // earlier work.
    errno = 0;
    // Neither name exists, so there is no old file to hold, yet the step still runs and its -1 and
    // errno reach the caller.
    EXPECT_EQ(freeing.dropName("gone", [] { return pc::hostRename("missing", "gone"); }), -1);
    EXPECT_EQ(errno, ENOENT);
    // A link is held as itself, never followed: deleting it leaves what it names.
    EXPECT_EQ(freeing.dropName("link", [] { return pc::hostUnlink("link"); }), 0);
  }
  EXPECT_EQ(openHandles(), before);
  EXPECT_EQ(listing(), std::vector<std::string>{"link-target"});
  EXPECT_EQ(contents("link-target"), "kept");
}

}  // namespace
