/*
 * Tells a missing file from a missing folder: the first gives false, the second raises an error.
 */
#include "splitter/file_presence.h"

#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace kv {

namespace {

bool hasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':';
}

}  // namespace

bool filePresent(std::string_view name) {
  pc::DosFiles& files = pc::machine().files;
  if (files.exists(name)) return true;
  // Tested before the folder, because a folder on an absent drive would otherwise raise the error.
  if (hasDrive(name) && !files.folderExists(name.substr(0, 2))) return false;
  const std::size_t cut = name.find_last_of("\\/");
  if (cut != std::string_view::npos && !files.folderExists(name.substr(0, cut + 1)))
    pc::raiseError(pc::err::pathNotFound, pc::addr::findFiles);
  return false;
}

}  // namespace kv
