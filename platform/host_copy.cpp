/*
 * Tries the kernel's copy first and falls back to hostPread and hostWriteAll once it is refused;
 * both ways advance the caller's offset, and neither moves the file position of `from`.
 */
#include "platform/host_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host_calls.h"
#include "platform/host_faults.h"

namespace pc {

namespace {

constexpr std::size_t bufferSize = 1024 * 1024;

// The errors by which a host says that it cannot copy between these two files in the kernel.
bool refusedInKernel(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
         error == EBADF || error == ETXTBSY;
}

}  // namespace

ssize_t HostCopy::copy(int from, off_t& offset, int to, std::size_t count) {
  while (inKernel_) {
    const int fault = hostfaults::nextOperationFault();
    // An injected errno takes the same path as a real one: EINVAL leads to the fallback, EIO is
    // returned.
    if (fault != 0) errno = fault;
    const ssize_t copied =
        fault != 0 ? -1 : ::copy_file_range(from, &offset, to, nullptr, count, 0);
    if (copied >= 0) return copied;
    if (errno == EINTR) continue;
    if (!refusedInKernel(errno)) return -1;
    inKernel_ = false;
  }
  return readAndWrite(from, offset, to, count);
}

ssize_t HostCopy::readAndWrite(int from, off_t& offset, int to, std::size_t count) {
  buffer_.resize(bufferSize);
  const ssize_t got = hostPread(from, buffer_.data(), std::min(count, buffer_.size()), offset);
  if (got <= 0) return got;
  if (hostWriteAll(to, buffer_.data(), static_cast<std::size_t>(got)) != 0) return -1;
  // Moved only after the whole write succeeded, so a failure leaves the offset at the start of the
  // block.
  offset += got;
  return got;
}

}  // namespace pc
