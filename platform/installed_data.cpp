#include "platform/installed_data.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/settings.h"

// KV_DATA_FROM_PROGRAM and KV_BUILD_DATA_FROM_PROGRAM, the data folders relative to the program's
// own folder, come from the build (cmake/install.cmake).

namespace pc {

namespace {

// The folder that holds the running program, or empty when the host does not say.
std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}

// The host name in `folder` for `fileName`: the exact one, else the first case-blind match in
// byte order; empty when there is none.
std::string matchingName(const std::string& folder, std::string_view fileName) {
  struct stat info {};
  const std::string exact = folder + "/" + std::string(fileName);
  if (hostStat(exact, info) == 0) return S_ISREG(info.st_mode) ? exact : std::string();
  std::vector<std::string> names;
  if (hostListFolder(folder, names) != 0) return {};
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    if (name.size() != fileName.size() ||
        strncasecmp(name.c_str(), fileName.data(), fileName.size()) != 0)
      continue;
    const std::string path = folder + "/" + name;
    if (hostStat(path, info) == 0 && S_ISREG(info.st_mode)) return path;
  }
  return {};
}

}  // namespace

std::vector<std::string> installedDataFolders() {
  std::vector<std::string> folders;
  if (auto folder = setting("KORVANE_DATA"); folder && !folder->empty()) folders.push_back(*folder);
  const std::string programs = programFolder();
  if (programs.empty()) return folders;
  folders.push_back(programs + "/" KV_DATA_FROM_PROGRAM);
  folders.push_back(programs + "/" KV_BUILD_DATA_FROM_PROGRAM);
  return folders;
}

std::unique_ptr<TextInput> openInstalledData(std::string_view fileName) {
  if (fileName.empty() || fileName.find_first_of(std::string_view("/\\\0", 3)) != fileName.npos ||
      fileName == "." || fileName == "..")
    return nullptr;
  for (const auto& folder : installedDataFolders()) {
    const std::string path = matchingName(folder, fileName);
    if (path.empty()) continue;
    const int fd = hostOpen(path, O_RDONLY);
    if (fd >= 0) return makeTextInput(fd, false);
  }
  return nullptr;
}

}  // namespace pc
