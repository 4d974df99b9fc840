/*
 * Passes the bytes gathered in the block buffer to the descriptor through drain(), and keeps the
 * errno of the first failure, from a write or from the close, until close() turns it into text.
 */
#include "platform/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host_calls.h"

namespace pc {

StandardOutput::StandardOutput(int fd)
    : fd_(fd), blocks_([this](std::string_view bytes) { return drain(bytes); }) {}

void StandardOutput::writeLine(std::string_view text) {
  blocks_.append(text);
  blocks_.endLine();
  blocks_.flush();
}

bool StandardOutput::drain(std::string_view bytes) {
  if (hostWriteAll(fd_, bytes.data(), bytes.size()) == 0) return true;
  noteFailure(errno);
  return false;
}

void StandardOutput::noteFailure(int errorNumber) {
  if (failedOnce_) return;
  failedOnce_ = true;
  errorNumber_ = errorNumber;
}

std::optional<std::string> StandardOutput::close() {
  flush();
  if (fd_ >= 0) {
    if (hostClose(fd_) != 0) noteFailure(errno);
    // With -1 here a repeated close() skips the handle, whose number may by then belong to another
    // file.
    fd_ = -1;
  }
  if (!failedOnce_) return std::nullopt;
  if (errorNumber_ == 0) return "write error";
  return std::string("write error: ") + std::strerror(errorNumber_);
}

StandardOutput& standardOutput() {
  static StandardOutput output(STDOUT_FILENO);
  return output;
}

void holdClosedStandardHandles() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // Only EBADF marks a free number; any other result leaves the handle as it is.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower numbers are taken by now, so the open gets this one.
    const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    // When open already returned this number, closing it would free it again.
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

}  // namespace pc
