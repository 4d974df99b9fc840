// Scratch files: a new version of a file is written under a hidden name beside it and put in
// its place by a swap (platform/file_swap.h). The hidden name tells whose it is,
// ".kv-part-<host>-<pid>-<random>" (platform/scratch_names.h).
#include <string>

#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/run_time_error.h"
#include "platform/scratch_names.h"
#include "platform/scratch_owners.h"
#include "platform/unguessable_number.h"

namespace pc {

std::string DosFiles::scratchNameFor(std::string_view target, FolderListings* listings) {
  const DosPath path = resolveDosPath(target, drives_, addr::createOutput, listings);
  requireCreatableFile(path, addr::createOutput);
  if (path.state == DosPath::State::device)
    raiseError(err::pathFileAccessError, addr::createOutput);
  return std::string(splitLastComponent(target).folderPart) + ownPartNamePrefix() +
         unguessableNumber();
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
