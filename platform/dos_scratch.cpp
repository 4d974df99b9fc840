// Scratch files: a new version of a file is written under a hidden name beside it and put in
// its place by one rename. The hidden name tells whose it is, ".kv-part-<host>-<pid>-<n>" (a
// hash of the machine's name, the process id, a count), so that a later process can remove what
// an ended one of this machine left, and never a file of a live process or of another machine
// sharing the folder.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/open_files.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

std::string machinePart() {
  static const std::string part = [] {
    char buffer[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) buffer[0] = '\0';
    std::uint32_t hash = 2166136261u;
    for (const char* c = buffer; *c != '\0'; ++c) {
      hash ^= static_cast<unsigned char>(*c);
      hash *= 16777619u;
    }
    std::string hex(8, '0');
    for (auto at = hex.rbegin(); at != hex.rend(); ++at, hash >>= 4)
      *at = "0123456789abcdef"[hash & 0xF];
    return std::string(scratchPrefix) + "part-" + hex + "-";
  }();
  return part;
}

// The process id of "<pid>-<n>", or 0 for any other form.
pid_t ownerOf(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == rest.size()) return 0;
  pid_t pid = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i == dash) continue;
    if (rest[i] < '0' || rest[i] > '9') return 0;
    if (i < dash) pid = pid * 10 + (rest[i] - '0');
  }
  return pid;
}

std::string lastComponentOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string inFolder(const std::string& folder, std::string_view name) {
  return (folder == "/" ? "/" : folder + "/") + std::string(name);
}

}  // namespace

std::string DosFiles::scratchNameFor(std::string_view target) {
  const DosPath path = resolveDosPath(target, drives_, addr::createOutput);
  requireCreatableFile(path, addr::createOutput);
  if (path.state == DosPath::State::device)
    raiseError(err::pathFileAccessError, addr::createOutput);
  return std::string(splitLastComponent(target).folderPart) + machinePart() +
         std::to_string(::getpid()) + "-" + std::to_string(++scratchCount_);
}

void DosFiles::putInPlace(std::string_view from, std::string_view to) {
  const DosPath source = resolveDosPath(from, drives_, addr::renameFile);
  requireExistingFile(source, addr::renameFile);
  const DosPath target = resolveDosPath(to, drives_, addr::renameFile);
  requireCreatableFile(target, addr::renameFile);
  if (target.state == DosPath::State::device)
    raiseError(err::pathFileAccessError, addr::renameFile);
  for (const DosPath* path : {&source, &target})
    if (path->state == DosPath::State::file && isOpenFile(path->device, path->inode))
      raiseError(err::fileAlreadyOpen, addr::renameFile);
  const std::string_view given = splitLastComponent(to).lastComponent;
  if (target.state != DosPath::State::file || lastComponentOf(target.host) == given) {
    if (hostRename(source.host, target.host) != 0) raiseHostError(errno, addr::renameFile);
    return;
  }
  // Found under another spelling: the new file takes the name as given, the old one goes.
  if (hostRenameNoReplace(source.host, inFolder(target.folder, given)) != 0)
    raiseHostError(errno, addr::renameFile);
  if (hostUnlink(target.host) != 0) raiseHostError(errno, addr::deleteFile);
}

void DosFiles::removeAbandonedScratch(std::string_view name) {
  std::string folder = ".";
  try {
    const std::string_view folderPart = splitLastComponent(name).folderPart;
    if (!folderPart.empty()) {
      const DosPath path = resolveDosPath(folderPart, drives_, addr::findFiles);
      if (path.state != DosPath::State::folder) return;
      folder = path.host;
    }
  } catch (const RunTimeError&) {
    return;
  }
  std::vector<std::string> names;
  if (hostListFolder(folder, names) != 0) return;
  const std::string mine = machinePart();
  for (const std::string& entry : names) {
    if (!entry.starts_with(mine)) continue;
    const pid_t pid = ownerOf(std::string_view(entry).substr(mine.size()));
    if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
      hostUnlink(inFolder(folder, entry));
  }
}

}  // namespace pc
