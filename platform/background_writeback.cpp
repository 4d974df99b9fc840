#include "platform/background_writeback.h"

#include <system_error>

#include "platform/helper_threads.h"
#include "platform/host_calls.h"

namespace pc {

BackgroundWriteback::BackgroundWriteback(std::string folder) : folder_(std::move(folder)) {}

BackgroundWriteback::~BackgroundWriteback() {
  finish();
}

void BackgroundWriteback::request() {
  if (!helper_.joinable()) {
    start();
    return;
  }
  {
    const std::lock_guard<std::mutex> held(lock_);
    wanted_ = true;
  }
  wake_.notify_one();
}

void BackgroundWriteback::start() {
  // Opened on the writer's thread, so the run's handles change only between its own calls.
  folderHandle_ = hostOpenHintFolder(folder_);
  if (folderHandle_ < 0) return;
  ending_ = false;
  wanted_ = true;
  // The helper takes no signal but a crash's: the writer's thread handles the others.
  const SignalsLeftToCaller signals;
  try {
    helper_ = std::thread([this] { serve(); });
  } catch (const std::system_error&) {
    // No thread to be had: the final sync does all the writing, as it would without a helper.
  }
  if (!helper_.joinable()) {
    hostCloseHintFolder(folderHandle_);
    folderHandle_ = -1;
  }
}

void BackgroundWriteback::serve() {
  std::unique_lock<std::mutex> held(lock_);
  for (;;) {
    wake_.wait(held, [this] { return wanted_ || ending_; });
    if (ending_) return;
    wanted_ = false;
    held.unlock();
    hostWriteOutFileSystem(folderHandle_);
    held.lock();
  }
}

void BackgroundWriteback::finish() {
  if (!helper_.joinable()) return;
  {
    const std::lock_guard<std::mutex> held(lock_);
    ending_ = true;
  }
  wake_.notify_one();
  helper_.join();
  hostCloseHintFolder(folderHandle_);
  folderHandle_ = -1;
}

}  // namespace pc
