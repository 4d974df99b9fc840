// Random files: consecutive puts gather in a buffer and go out in one write, so that storing
// millions of small records costs few host calls; every get sees them first. Blocks of records
// at least as large as the buffer are written directly.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

constexpr std::size_t pendingLimit = 64 * 1024;
constexpr std::uint64_t largestOffset = std::numeric_limits<off_t>::max();

class HostRandomFile : public RandomFile {
 public:
  HostRandomFile(int fd, int recordLength) : fd_(fd), length_(recordLength) {}
  ~HostRandomFile() override {
    if (fd_ < 0) return;
    if (error_ == 0) writePending();
    hostClose(fd_);
  }

  void put(std::uint64_t recordNumber, std::string_view record) override {
    putBlock(recordNumber, record.substr(0, std::min(record.size(), recordBytes())));
  }

  void putBlock(std::uint64_t first, std::string_view records) override {
    check(addr::writeRecord);
    const std::size_t count =
        std::max<std::size_t>(1, (records.size() + recordBytes() - 1) / recordBytes());
    const std::uint64_t offset = offsetOf(first, count, addr::writeRecord);
    const std::size_t padding = count * recordBytes() - records.size();
    if (pending_.empty() || offset != pendingAt_ + pending_.size() ||
        pending_.size() + records.size() + padding > pendingLimit) {
      flush(addr::writeRecord);
      pendingAt_ = offset;
    }
    if (padding == 0 && records.size() >= pendingLimit) {
      // A whole large block: written as it stands, without passing through the buffer. Its disk
      // space is reserved first where the host can (a hint; the write reports any failure),
      // which makes the write itself much cheaper than allocating on the way.
      ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                  static_cast<off_t>(records.size()));
      if (hostWriteAll(fd_, records.data(), records.size(), static_cast<off_t>(offset)) != 0) {
        error_ = errno;
        raiseHostError(error_, addr::writeRecord);
      }
      return;
    }
    pending_.append(records);
    pending_.append(padding, ' ');
  }

  std::string get(std::uint64_t recordNumber) override {
    std::string record;
    getBlock(recordNumber, 1, record);
    return record;
  }

  void getBlock(std::uint64_t first, std::size_t count, std::string& out) override {
    check(addr::readRecord);
    const std::uint64_t offset = offsetOf(first, count, addr::readRecord);
    flush(addr::readRecord);
    out.resize(count * recordBytes());
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t got =
          hostPread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got < 0) raiseHostError(errno, addr::readRecord);
      if (got == 0) break;  // past the end: the rest is NUL bytes
      done += static_cast<std::size_t>(got);
    }
    std::memset(out.data() + done, 0, out.size() - done);
  }

  int recordLength() const override { return length_; }

  void close() override {
    if (fd_ < 0) {
      if (error_ != 0) raiseHostError(error_, addr::closeFile);
      return;
    }
    if (error_ == 0 && !writePending()) error_ = errno;
    if (hostClose(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ != 0) raiseHostError(error_, addr::closeFile);
  }

 private:
  std::size_t recordBytes() const { return static_cast<std::size_t>(length_); }

  void check(int address) const {
    if (error_ != 0) raiseHostError(error_, address);
    if (fd_ < 0) raiseError(err::badFileNumber, address);
  }

  // The offset of record `first`, checked so that `count` records from it fit a host offset.
  std::uint64_t offsetOf(std::uint64_t first, std::size_t count, int address) const {
    const std::uint64_t records = largestOffset / recordBytes();
    if (first == 0 || first > records || count > records - first + 1) {
      raiseError(err::badRecordNumber, address);
    }
    return (first - 1) * recordBytes();
  }

  bool writePending() {
    if (pending_.empty()) return true;
    const bool written =
        hostWriteAll(fd_, pending_.data(), pending_.size(), static_cast<off_t>(pendingAt_)) == 0;
    pending_.clear();
    return written;
  }

  void flush(int address) {
    if (!writePending()) {
      error_ = errno;
      raiseHostError(error_, address);
    }
  }

  int fd_;
  int length_;
  int error_ = 0;  // the errno of the first failed write; it sticks
  std::string pending_;
  std::uint64_t pendingAt_ = 0;
};

}  // namespace

std::unique_ptr<RandomFile> makeRandomFile(int fd, int recordLength) {
  return std::make_unique<HostRandomFile>(fd, recordLength);
}

}  // namespace pc
