#pragma once
// A helper thread that drops the cached pages of files a writer is about to replace or delete,
// while it writes their successors: freeing a file whose pages are cached frees them inside the
// call that drops its last name, so with them gone long before, that call frees only its disk
// blocks. The files stay as they are; one that someone reads meanwhile costs them a re-read.
// Only regular files are touched, opened without following a link. Hints only: the helper's host
// calls are no host operations for fault injection, their failures are of no consequence, and
// while a fault is armed (platform/host_faults.h) a request does nothing, so the calls of a run
// under test keep one fixed order. The thread starts with the first request, sleeps on a
// condition variable between requests, takes no signal but a crash's, and is joined by finish()
// or the destructor.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pc {

class CachedPageDropping {
 public:
  CachedPageDropping() = default;
  ~CachedPageDropping();
  CachedPageDropping(const CachedPageDropping&) = delete;
  CachedPageDropping& operator=(const CachedPageDropping&) = delete;

  // `path`: a host path.
  void request(std::string path);
  // Drops the pages of every file requested and not yet served, then ends the helper. A later
  // request() starts a new helper.
  void finish();

 private:
  void serve();

  std::mutex lock_;
  std::condition_variable wake_;
  std::vector<std::string> waiting_;
  bool ending_ = false;
  std::thread helper_;
};

}  // namespace pc
