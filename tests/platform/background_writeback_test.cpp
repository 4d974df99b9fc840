#include "platform/background_writeback.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "dos_test_folder.h"
#include "platform/host_faults.h"
#include "platform/signal_owner.h"
#include "process_threads.h"

namespace {

using BackgroundWritebackTest = DosTestFolder;

TEST_F(BackgroundWritebackTest, AHelperRunsFromTheFirstRequestToFinishBlockingTheEndingSignals) {
  const std::set<std::string> before = threadIds();
  pc::BackgroundWriteback writeback(".");
  EXPECT_EQ(threadIds(), before);            // no request, no thread
  for (int round = 0; round < 2; ++round) {  // a finished helper starts again at the next request
    writeback.request();
    writeback.request();
    std::set<std::string> added;
    for (const std::string& thread : threadIds())
      if (!before.contains(thread)) added.insert(thread);
    ASSERT_EQ(added.size(), 1u) << round;
    // The ending signals' handler must run on the writer's thread, never on the helper's.
    const unsigned long long blocked = blockedSignals(*added.begin());
    for (const int signal : pc::signal_owner::endingSignals)
      EXPECT_TRUE(blocked >> (signal - 1) & 1) << signal;
    writeback.finish();
    EXPECT_EQ(threadIds(), before) << round;
  }
}

TEST_F(BackgroundWritebackTest, ItsHostCallsAreNoHostOperationsForFaultInjection) {
  // With every operation armed to fail, the helper still writes out (or quietly fails) and
  // neither counts nor fires anything; a folder that cannot be opened gives no helper at all.
  for (const char* folder : {".", "missing"}) {
    pc::hostfaults::failAfter(0, EIO, true);
    {
      pc::BackgroundWriteback writeback(folder);
      for (int i = 0; i < 20; ++i) writeback.request();
      writeback.finish();
      writeback.request();
    }
    EXPECT_EQ(pc::hostfaults::operationsSeen(), 0) << folder;
    EXPECT_FALSE(pc::hostfaults::fired()) << folder;
    pc::hostfaults::clear();
  }
}

}  // namespace
