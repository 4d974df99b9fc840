#pragma once
// A helper thread for a writer that puts many files into one file system: each time `step` more
// bytes have been written, it has the host write out that file system (a syncfs of the one that
// holds `folder`) while the writer goes on, so the disk works during the writing and the sync
// that later makes the files durable finds little left. Hints only: the helper's host calls are
// no host operations for fault injection (the writer's count of them stays as it was) and their
// failures are of no consequence (that later sync reports). The thread starts when the first
// step is reached, sleeps on a condition variable between requests, never takes a signal (the
// writer's thread handles them, as before there was a helper), and is joined by finish() or the
// destructor.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace pc {

class BackgroundWriteback {
 public:
  BackgroundWriteback(std::string folder, std::uint64_t step);
  ~BackgroundWriteback();
  BackgroundWriteback(const BackgroundWriteback&) = delete;
  BackgroundWriteback& operator=(const BackgroundWriteback&) = delete;

  // The writer has written `bytes` more.
  void written(std::uint64_t bytes);
  // Waits for a write-out under way and ends the helper; a request not yet taken up is dropped.
  // A later written() starts a new helper.
  void finish();

 private:
  void start();
  void serve();

  std::string folder_;
  std::uint64_t step_;
  std::uint64_t sinceRequest_ = 0;  // the writer's alone: no lock on its usual path
  int folderHandle_ = -1;           // while the helper runs
  std::mutex lock_;
  std::condition_variable wake_;
  bool wanted_ = false;  // a write-out was asked for and has not begun
  bool ending_ = false;
  std::thread helper_;
};

}  // namespace pc
