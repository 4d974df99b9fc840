#include "platform/working_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pc {

std::optional<std::string> enterWorkingFolder(const std::string& folder) {
  const auto reason = [](int error) { return std::generic_category().message(error); };
  // Opened for reading first: a folder that cannot be listed cannot be worked in either.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return reason(errno);
  const int changed = fchdir(fd);
  const int error = errno;
  close(fd);
  if (changed != 0) return reason(error);
  return std::nullopt;
}

}  // namespace pc
