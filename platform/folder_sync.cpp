/*
 * Opens a folder read-only for a handle to sync, and raises failures as DOS errors.
 */
#include "platform/folder_sync.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

void syncFolder(const std::string& folder, int (*sync)(int)) {
  const int fd = hostOpen(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) raiseHostError(errno, addr::syncFile);
  const int synced = sync(fd);
  // Kept before the close, which may overwrite errno.
  const int error = errno;
  hostClose(fd);
  if (synced != 0 && error != EINVAL) raiseHostError(error, addr::syncFile);
}

}  // namespace pc
