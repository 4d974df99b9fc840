#pragma once
// A helper thread for a writer that puts many files into one file system: on request, it has the
// host write out that file system (a syncfs of the one that holds `folder`) while the writer
// goes on, so the disk works during the writing and the sync that later makes the files durable
// finds less left. Hints only: the helper's host calls are no host operations for fault
// injection (the writer's count of them stays as it was) and their failures are of no
// consequence (that later sync reports). The thread starts with the first request, sleeps on a
// condition variable between requests (those made while it writes out are served once, after
// it), takes no signal but a crash's (the writer's thread handles them, as before there was a
// helper), and is joined by finish() or the destructor.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pc {

class BackgroundWriteback {
 public:
  explicit BackgroundWriteback(std::string folder);
  ~BackgroundWriteback();
  BackgroundWriteback(const BackgroundWriteback&) = delete;
  BackgroundWriteback& operator=(const BackgroundWriteback&) = delete;

  void request();
  // Waits for a write-out under way and ends the helper; a request not yet taken up is dropped.
  // A later request() starts a new helper.
  void finish();

 private:
  void start();
  void serve();

  std::string folder_;
  int folderHandle_ = -1;  // while the helper runs
  std::mutex lock_;
  std::condition_variable wake_;
  bool wanted_ = false;  // a write-out was asked for and has not begun
  bool ending_ = false;
  std::thread helper_;
};

}  // namespace pc
