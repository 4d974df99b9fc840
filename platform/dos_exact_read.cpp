/*
 * Reads an exact stretch of text at a given offset with one positioned read, raising input past
 * end when fewer bytes than asked arrive.
 */
#include <cerrno>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

void readTextExactly(int fd, char* into, std::size_t count, std::uint64_t offset) {
  const ssize_t got = hostPread(fd, into, count, static_cast<off_t>(offset));
  if (got < 0) raiseHostError(errno, addr::readLine);
  if (static_cast<std::size_t>(got) < count) raiseError(err::inputPastEnd, addr::readLine);
}

}  // namespace pc
