/*
 * Collects small writes in a buffer that flush() passes to the host; large writes, gathered pieces
 * and copies from another file go out directly, after what is buffered, so that bytes keep their
 * order. The writing calls and sync() begin with check(), and fail() records the errno before
 * raising it. Only close() can tell of a failed last write, since the destructor raises nothing.
 */
#include "platform/host_writer.h"

#include <cerrno>
#include <vector>

#include "platform/host_calls.h"
#include "platform/host_copy.h"
#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

HostWriter::HostWriter(int fd, std::size_t bufferSize) : fd_(fd), bufferSize_(bufferSize) {
  buffer_.reserve(bufferSize_);
}

HostWriter::~HostWriter() {
  if (fd_ < 0) return;
  if (error_ == 0 && !buffer_.empty()) hostWriteAll(fd_, buffer_.data(), buffer_.size());
  abandon();
}

void HostWriter::check(int address) const {
  // The stored error comes first: after a failed close fd_ is -1 too, and the real cause must be
  // raised, not a bad file number.
  if (error_ != 0) raiseHostError(error_, address);
  if (fd_ < 0) raiseError(err::badFileNumber, address);
}

void HostWriter::fail(int errorNumber, int address) {
  error_ = errorNumber;
  raiseHostError(errorNumber, address);
}

void HostWriter::write(std::string_view bytes) {
  check(addr::writeText);
  // With a 65536-byte buffer holding 65000 bytes, 1000 more flush the 65000 first and then wait in
  // the buffer alone.
  if (buffer_.size() + bytes.size() > bufferSize_) flush(addr::writeText);
  if (bytes.size() >= bufferSize_) {
    if (hostWriteAll(fd_, bytes.data(), bytes.size()) != 0) fail(errno, addr::writeText);
    unhinted_ += bytes.size();
    return;
  }
  buffer_.append(bytes);
}

void HostWriter::writeGathered(std::span<const std::string_view> pieces) {
  check(addr::writeText);
  flush(addr::writeText);
  std::vector<iovec> gathered;
  gathered.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    gathered.push_back({const_cast<char*>(piece.data()), piece.size()});
    unhinted_ += piece.size();
  }
  if (hostWriteAllGathered(fd_, gathered) != 0) fail(errno, addr::writeText);
}

void HostWriter::flush(int address) {
  if (buffer_.empty()) return;
  if (hostWriteAll(fd_, buffer_.data(), buffer_.size()) != 0) fail(errno, address);
  unhinted_ += buffer_.size();
  buffer_.clear();
}

std::uint64_t HostWriter::appendFrom(int from, off_t offset, std::size_t block,
                                     const std::function<void(std::uint64_t)>& afterBlock) {
  check(addr::writeText);
  flush(addr::writeText);
  HostCopy copier;
  std::uint64_t copied = 0;
  for (;;) {
    const ssize_t got = copier.copy(from, offset, fd_, block);
    if (got < 0) fail(errno, addr::writeText);
    // A short block is not the end; only a copy of 0 bytes is.
    if (got == 0) return copied;
    copied += static_cast<std::uint64_t>(got);
    afterBlock(copied);
  }
}

void HostWriter::sync() {
  check(addr::syncFile);
  flush(addr::syncFile);
  if (hostFsync(fd_) != 0) fail(errno, addr::syncFile);
}

void HostWriter::push() {
  check(addr::closeFile);
  flush(addr::closeFile);
  // clear() would keep the capacity; swapping with an empty string gives it up.
  std::string().swap(buffer_);  // a file kept open holds no buffer between pushes
}

void HostWriter::startWriteback() {
  // Each hint costs the host a submission of its own: small pieces wait to be hinted together.
  if (unhinted_ < smallestHint) return;
  if (fd_ >= 0 && error_ == 0 && buffer_.empty()) hostStartWriteback(fd_, unhinted_);
  unhinted_ = 0;
}

void HostWriter::close() {
  if (fd_ < 0) {
    if (error_ != 0) raiseHostError(error_, addr::closeFile);
    return;
  }
  // The handle is released whatever happens to this last write, and its error wins over one from
  // hostClose.
  if (error_ == 0 && !buffer_.empty() && hostWriteAll(fd_, buffer_.data(), buffer_.size()) != 0) {
    error_ = errno;
  }
  buffer_.clear();
  if (hostClose(fd_) != 0 && error_ == 0) error_ = errno;
  // Set before the raise, so that neither a second close() nor the destructor closes the number
  // again.
  fd_ = -1;
  if (error_ != 0) raiseHostError(error_, addr::closeFile);
}

void HostWriter::abandon() {
  buffer_.clear();
  if (fd_ >= 0) hostClose(fd_);
  fd_ = -1;
}

}  // namespace pc
