#include "platform/cached_page_dropping.h"

#include <system_error>

#include "platform/helper_threads.h"
#include "platform/host_calls.h"
#include "platform/host_faults.h"

namespace pc {

CachedPageDropping::~CachedPageDropping() {
  finish();
}

void CachedPageDropping::request(std::string path) {
  if (hostfaults::armed()) return;
  if (!helper_.joinable()) {
    ending_ = false;
    // The helper takes no signal but a crash's: the writer's thread handles the others.
    const SignalsLeftToCaller signals;
    try {
      helper_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
      return;  // no thread to be had: the freeing drops the pages, as it would without one
    }
  }
  {
    const std::lock_guard<std::mutex> held(lock_);
    waiting_.push_back(std::move(path));
  }
  wake_.notify_one();
}

void CachedPageDropping::serve() {
  std::unique_lock<std::mutex> held(lock_);
  for (;;) {
    wake_.wait(held, [this] { return !waiting_.empty() || ending_; });
    if (waiting_.empty()) return;
    const std::string path = std::move(waiting_.back());
    waiting_.pop_back();
    held.unlock();
    hostDropCachedPages(path);
    held.lock();
  }
}

void CachedPageDropping::finish() {
  if (!helper_.joinable()) return;
  {
    const std::lock_guard<std::mutex> held(lock_);
    ending_ = true;
  }
  wake_.notify_one();
  helper_.join();
}

}  // namespace pc
