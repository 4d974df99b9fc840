// A replacement goes into place whole or not at all: the new version is written beside the
// target, synced, renamed over it and the folder synced; until then the old file is untouched.
#include <fcntl.h>

#include <cerrno>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/host_writer.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

class HostReplacement : public Replacement {
 public:
  HostReplacement(int fd, std::string temporary, std::string target, std::string folder)
      : writer_(fd),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        folder_(std::move(folder)) {}
  ~HostReplacement() override { discard(); }

  void write(std::string_view bytes) override { writer_.write(bytes); }
  void writeLine(std::string_view line) override {
    writer_.write(line);
    writer_.write("\r\n");
  }
  void sync() override { writer_.sync(); }
  // Closing without commit() gives the new version up.
  void close() override { discard(); }

  void commit() override {
    if (state_ == State::committed) return;
    if (state_ == State::discarded) raiseError(err::badFileNumber, addr::closeFile);
    try {
      writer_.sync();
      writer_.close();
    } catch (...) {
      discard();
      throw;
    }
    if (hostRename(temporary_, target_) != 0) {
      const int error = errno;
      discard();
      raiseHostError(error, addr::renameFile);
    }
    state_ = State::committed;
    syncFolder();
  }

 private:
  enum class State { writing, committed, discarded };

  void discard() {
    if (state_ != State::writing) return;
    state_ = State::discarded;
    writer_.abandon();
    hostUnlink(temporary_);
  }

  // Makes the rename itself durable. A file system that cannot sync folders (EINVAL) has
  // nothing more to do.
  void syncFolder() {
    const int fd = hostOpen(folder_, O_RDONLY | O_DIRECTORY);
    if (fd < 0) raiseHostError(errno, addr::syncFile);
    const int synced = hostFsync(fd);
    const int error = errno;
    hostClose(fd);
    if (synced != 0 && error != EINVAL) raiseHostError(error, addr::syncFile);
  }

  HostWriter writer_;
  std::string temporary_, target_, folder_;
  State state_ = State::writing;
};

}  // namespace

std::unique_ptr<Replacement> makeReplacement(int fd, std::string temporary, std::string target,
                                             std::string folder) {
  return std::make_unique<HostReplacement>(fd, std::move(temporary), std::move(target),
                                           std::move(folder));
}

}  // namespace pc
