/*
 * Serves byte-addressed reads from one host descriptor, which the object owns and closes. seek()
 * only stores an offset; read() starts there and moves it on by the bytes it got, so the
 * descriptor's own file offset plays no part. After close() the descriptor is -1, and length(),
 * seek() and read() raise bad file number.
 */
#include <cerrno>
#include <limits>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

constexpr std::uint64_t largestOffset = std::numeric_limits<off_t>::max();

class HostBinaryInput : public BinaryInput {
 public:
  explicit HostBinaryInput(int fd) : fd_(fd) {}
  ~HostBinaryInput() override { close(); }

  std::uint64_t length() override {
    check(addr::fileLength);
    struct stat info {};
    if (hostFstat(fd_, info) != 0) raiseHostError(errno, addr::fileLength);
    return static_cast<std::uint64_t>(info.st_size);
  }

  void seek(std::uint64_t offset) override {
    check(addr::readBytes);
    position_ = offset;
  }

  std::uint64_t position() override { return position_; }

  std::size_t read(char* buffer, std::size_t count) override {
    check(addr::readBytes);
    std::size_t done = 0;
    // One host read may give less than asked, so the loop goes on until the count is met or a read
    // gives 0. With 25 bytes in the file, position 10 and count 20, reads of 15 and 0 return 15.
    while (done < count && position_ < largestOffset) {
      const std::size_t want = static_cast<std::size_t>(
          std::min<std::uint64_t>(count - done, largestOffset - position_));
      const ssize_t got = hostPread(fd_, buffer + done, want, static_cast<off_t>(position_));
      if (got < 0) raiseHostError(errno, addr::readBytes);
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
      position_ += static_cast<std::uint64_t>(got);
    }
    return done;
  }

  // Nothing can be lost by a failing close of an input, so it is not reported.
  void close() override {
    if (fd_ >= 0) hostClose(fd_);
    fd_ = -1;
  }

 private:
  void check(int address) const {
    if (fd_ < 0) raiseError(err::badFileNumber, address);
  }

  int fd_;
  std::uint64_t position_ = 0;
};

}  // namespace

std::unique_ptr<BinaryInput> makeBinaryInput(int fd) {
  return std::make_unique<HostBinaryInput>(fd);
}

}  // namespace pc
