#include "platform/background_writeback.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "dos_test_folder.h"
#include "platform/host_faults.h"
#include "platform/signal_owner.h"

namespace {

using BackgroundWritebackTest = DosTestFolder;

std::set<std::string> threads() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ids.insert(entry.path().filename().string());
  return ids;
}

// The signals a thread of this process blocks, from its status line "SigBlk: <hex mask>".
unsigned long long blockedSignals(const std::string& thread) {
  std::ifstream status("/proc/self/task/" + thread + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}

TEST_F(BackgroundWritebackTest, AHelperRunsFromTheFirstRequestToFinishBlockingTheEndingSignals) {
  const std::set<std::string> before = threads();
  pc::BackgroundWriteback writeback(".");
  EXPECT_EQ(threads(), before);              // no request, no thread
  for (int round = 0; round < 2; ++round) {  // a finished helper starts again at the next request
    writeback.request();
    writeback.request();
    std::set<std::string> added;
    for (const std::string& thread : threads())
      if (!before.contains(thread)) added.insert(thread);
    ASSERT_EQ(added.size(), 1u) << round;
    // The ending signals' handler must run on the writer's thread, never on the helper's.
    const unsigned long long blocked = blockedSignals(*added.begin());
    for (const int signal : pc::signal_owner::endingSignals)
      EXPECT_TRUE(blocked >> (signal - 1) & 1) << signal;
    writeback.finish();
    EXPECT_EQ(threads(), before) << round;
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
