#include "platform/deferred_freeing.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/helper_threads.h"
#include "platform/host_calls.h"
#include "platform/host_faults.h"

namespace pc {

namespace {

// Closing from more threads than this measured no faster: the file system frees one file at a
// time in part.
constexpr unsigned mostClosers = 4;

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
  if (closers_.empty() && closerCount_ > 0) startClosers();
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

void DeferredFreeing::startClosers() {
  // The closers take no signal but a crash's: one that ends the program is the main thread's.
  const SignalsLeftToCaller signals;
  try {
    for (std::size_t i = 0; i < closerCount_; ++i)
      closers_.emplace_back([this] { closeWaiting(); });
  } catch (const std::system_error&) {
    // Fewer threads, or none: the handles are then closed here.
  }
  closerCount_ = 0;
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
