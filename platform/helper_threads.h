#pragma once
// What the host layer's helper threads share (the searches that read a large file's ranges at
// once, the swap's closers, the split's background writeback): how many the machine gives a
// search, and the signals kept from them.

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <thread>

#include "platform/signal_owner.h"

namespace pc {

// Helper threads, beside the calling thread, for a search of `ranges` ranges: one for every
// spare processor, at most seven, each with eight ranges or more (fewer would not pay).
inline unsigned helperThreadsFor(std::uint64_t ranges) {
  constexpr std::uint64_t rangesPerHelper = 8;
  constexpr unsigned maxHelpers = 7;
  const unsigned processors = std::thread::hardware_concurrency();
  const unsigned spare = processors > 1 ? processors - 1 : 0;
  return static_cast<unsigned>(
      std::min<std::uint64_t>({maxHelpers, spare, ranges / rangesPerHelper}));
}

// While it lives, the threads this thread starts get every signal blocked but those of a crash,
// so that the ending, job-control and resize signals reach the calling thread, as they do in a
// search without helpers.
class SignalsLeftToCaller {
 public:
  SignalsLeftToCaller() {
    sigset_t blocked;
    sigfillset(&blocked);
    for (const int crash : signal_owner::crashSignals) sigdelset(&blocked, crash);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  SignalsLeftToCaller(const SignalsLeftToCaller&) = delete;
  SignalsLeftToCaller& operator=(const SignalsLeftToCaller&) = delete;
  ~SignalsLeftToCaller() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

}  // namespace pc
