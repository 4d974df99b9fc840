#pragma once
// Renaming a file over another or deleting one frees the old file's pages and blocks inside the
// call when that was its last name, a good part of a millisecond for a large file on a synced
// disk. While a DeferredFreeing exists, each such step holds a handle of the old file across it
// (O_PATH, never through a link), so the step only drops the name, and closing threads (one more
// for each handle, up to 16 and one per processor) close the handles meanwhile: the freeing
// happens in those closes, side by side. At most heldAtMost handles wait at once; the destructor
// waits until every one is closed, so no freeing outlives it. A handle that cannot be had (a
// missing name, no handle left) leaves the freeing to the step; a close that fails fails nothing.
// With a host fault armed (platform/host_faults.h), or a single processor, no thread starts and
// each handle is closed right after its step.

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pc {

class DeferredFreeing {
 public:
  static constexpr std::size_t heldAtMost = 64;

  DeferredFreeing();
  ~DeferredFreeing();
  DeferredFreeing(const DeferredFreeing&) = delete;
  DeferredFreeing& operator=(const DeferredFreeing&) = delete;

  // Makes `step`, a host call that renames a file over `path` or deletes it; returns what it
  // returns, errno as it left it.
  template <class Step>
  int dropName(const std::string& path, const Step& step) {
    const int held = hold(path);
    const int result = step();
    const int error = errno;
    release(held);
    errno = error;
    return result;
  }

 private:
  int hold(const std::string& path);
  void release(int fd);
  void startCloser();
  void closeWaiting();  // the closers' loop

  std::size_t closerCount_;  // the most closers to start
  std::mutex mutex_;
  std::condition_variable waiting_;  // a handle came, or the end
  std::condition_variable taken_;    // a closer took one
  std::vector<int> handles_;
  bool ending_ = false;
  std::vector<std::thread> closers_;
};

}  // namespace pc
