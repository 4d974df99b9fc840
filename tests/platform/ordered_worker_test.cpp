/*
 * Checks a worker that runs posted tasks one after another on a helper thread and keeps the first
 * failure for the giver to take. The tasks record their number and thread in vectors without a
 * lock, which the giver may read only after drain. With a host fault armed, the worker runs tasks
 * inside post instead, and the second test checks that way too.
 */
#include "platform/ordered_worker.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/host_faults.h"
#include "platform/signal_owner.h"

namespace {

// A null set makes pthread_sigmask only report the calling thread's mask, so this must run inside
// a task to tell about the helper.
bool endingSignalsBlocked() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  for (const int signal : pc::signal_owner::endingSignals)
    if (sigismember(&mask, signal) != 1) return false;
  return true;
}

// The tasks throw their number as text; this turns it back into an int, with 0 for no failure.
int failureCode(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::runtime_error& error) {
    return std::stoi(error.what());
  }
  return 0;
}

TEST(OrderedWorker, TasksRunInTheirOrderOnOneHelperAndTheFirstFailureIsKept) {
  pc::OrderedWorker worker;
  std::vector<int> done;
  std::vector<std::thread::id> ranOn;
  bool blocked = true;
  for (int i = 0; i < 500; ++i) {
    worker.post([&, i] {
      done.push_back(i);
      ranOn.push_back(std::this_thread::get_id());
      blocked = blocked && endingSignalsBlocked();
      // Two tasks throw, yet all 500 must have run: a failure does not stop the tasks behind it.
      if (i == 7 || i == 9) throw std::runtime_error(std::to_string(i));
    });
  }
  worker.drain();
  ASSERT_TRUE(worker.aside());
  ASSERT_EQ(done.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)], i);
  EXPECT_NE(ranOn.front(), std::this_thread::get_id());
  EXPECT_EQ(std::count(ranOn.begin(), ranOn.end(), ranOn.front()), 500);
  // The ending signals' handler must run on the giver's thread, never on the helper's.
  EXPECT_TRUE(blocked);
  EXPECT_EQ(failureCode(worker.takeFailure()), 7);
  EXPECT_EQ(failureCode(worker.takeFailure()), 0);  // taken once; the later one is not kept
}

TEST(OrderedWorker, WithAFaultArmedEveryTaskRunsAtOnceInTheGiversThread) {
  // Armed before the worker exists, and armed while its helper already runs.
  for (const bool armedFirst : {true, false}) {
    // 1000 is far more operations than this test needs, so the fault is armed without striking.
    if (armedFirst) pc::hostfaults::failAfter(1000, EIO);
    pc::OrderedWorker worker;
    worker.post([] {});
    if (!armedFirst) pc::hostfaults::failAfter(1000, EIO);
    std::vector<std::thread::id> ranOn;
    for (int i = 0; i < 3; ++i) {
      worker.post([&ranOn, i] {
        ranOn.push_back(std::this_thread::get_id());
        if (i == 1) throw std::runtime_error("1");
      });
      // Read without drain, which holds only because post has already run the task when it
      // returns.
      EXPECT_EQ(ranOn.size(), static_cast<std::size_t>(i + 1)) << armedFirst;
      if (i == 1) {
        // Even when run at once, the exception does not leave post; it waits for takeFailure.
        EXPECT_EQ(failureCode(worker.takeFailure()), 1) << armedFirst;
      }
    }
    for (const std::thread::id id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    pc::hostfaults::clear();
  }
}

}  // namespace
