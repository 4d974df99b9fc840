#include "platform/deferred_freeing.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/helper_threads.h"
#include "platform/host_calls.h"
#include "platform/host_faults.h"

namespace pc {

namespace {

// A closer spends most of its time waiting for the disk (a mount with `discard` discards each
// freed extent inside the close), and the disk takes many such waits at once: 16 closers freed
// 200 split sub-files in half the time 4 took; more measured no faster.
constexpr unsigned mostClosers = 16;

}  // namespace

DeferredFreeing::DeferredFreeing()
    : closerCount_(
          hostfaults::armed() ? 0 : std::min(mostClosers, std::thread::hardware_concurrency())) {
  if (closerCount_ < 2) closerCount_ = 0;
}

DeferredFreeing::~DeferredFreeing() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  waiting_.notify_all();
  for (std::thread& closer : closers_) closer.join();
}

int DeferredFreeing::hold(const std::string& path) {
  return hostOpen(path, O_PATH | O_NOFOLLOW);
}

void DeferredFreeing::release(int fd) {
  if (fd < 0) return;
  // One closer more for each handle until there are enough: a small swap starts only a few.
  if (closers_.size() < closerCount_) startCloser();
  if (closers_.empty()) {
    hostCloseHeld(fd);
    return;
  }
  {
    std::unique_lock lock(mutex_);
    taken_.wait(lock, [this] { return handles_.size() < heldAtMost; });
    handles_.push_back(fd);
  }
  waiting_.notify_one();
}

void DeferredFreeing::startCloser() {
  // The closers take no signal but a crash's: one that ends the program is the main thread's.
  const SignalsLeftToCaller signals;
  try {
    closers_.emplace_back([this] { closeWaiting(); });
  } catch (const std::system_error&) {
    // No more threads: the ones there are close the handles, or, with none, this thread does.
    closerCount_ = closers_.size();
  }
}

void DeferredFreeing::closeWaiting() {
  for (;;) {
    int fd = -1;
    {
      std::unique_lock lock(mutex_);
      waiting_.wait(lock, [this] { return !handles_.empty() || ending_; });
      if (handles_.empty()) return;
      fd = handles_.back();
      handles_.pop_back();
    }
    taken_.notify_one();
    hostCloseHeld(fd);
  }
}

}  // namespace pc
