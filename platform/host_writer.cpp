#include "platform/host_writer.h"

#include <cerrno>

#include "platform/host_calls.h"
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
  if (error_ != 0) raiseHostError(error_, address);
  if (fd_ < 0) raiseError(err::badFileNumber, address);
}

void HostWriter::fail(int errorNumber, int address) {
  error_ = errorNumber;
  raiseHostError(errorNumber, address);
}

void HostWriter::write(std::string_view bytes) {
  check(addr::writeText);
  if (buffer_.size() + bytes.size() > bufferSize_) flush(addr::writeText);
  if (bytes.size() >= bufferSize_) {
    if (hostWriteAll(fd_, bytes.data(), bytes.size()) != 0) fail(errno, addr::writeText);
    return;
  }
  buffer_.append(bytes);
}

void HostWriter::flush(int address) {
  if (buffer_.empty()) return;
  if (hostWriteAll(fd_, buffer_.data(), buffer_.size()) != 0) fail(errno, address);
  buffer_.clear();
}

void HostWriter::sync() {
  check(addr::syncFile);
  flush(addr::syncFile);
  if (hostFsync(fd_) != 0) fail(errno, addr::syncFile);
}

void HostWriter::close() {
  if (fd_ < 0) {
    if (error_ != 0) raiseHostError(error_, addr::closeFile);
    return;
  }
  if (error_ == 0 && !buffer_.empty() && hostWriteAll(fd_, buffer_.data(), buffer_.size()) != 0) {
    error_ = errno;
  }
  buffer_.clear();
  if (hostClose(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  if (error_ != 0) raiseHostError(error_, addr::closeFile);
}

void HostWriter::abandon() {
  buffer_.clear();
  if (fd_ >= 0) hostClose(fd_);
  fd_ = -1;
}

}  // namespace pc
