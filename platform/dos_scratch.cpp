// Scratch files: a new version of a file is written under a hidden name beside it and put in
// its place by one rename. The hidden name tells whose it is, ".kv-part-<host>-<pid>-<random>"
// (platform/scratch_names.h).
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/open_files.h"
#include "platform/run_time_error.h"
#include "platform/scratch_names.h"
#include "platform/scratch_owners.h"

namespace pc {

namespace {

std::string lastComponentOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace

std::string DosFiles::scratchNameFor(std::string_view target, FolderListings* listings) {
  const DosPath path = resolveDosPath(target, drives_, addr::createOutput, listings);
  requireCreatableFile(path, addr::createOutput);
  if (path.state == DosPath::State::device)
    raiseError(err::pathFileAccessError, addr::createOutput);
  return std::string(splitLastComponent(target).folderPart) + ownPartNamePrefix() +
         randomDigits();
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
  removeEndedOwners(folder, partNamePrefix());
}

}  // namespace pc
