#pragma once
// Durability of a folder's changes: renames, creations and deletions in it reach the disk only
// once the folder itself is synced.

#include <string>

#include "platform/host_calls.h"

namespace pc {

// Syncs `folder` itself with `sync` = hostFsync (its renames and deletions become durable), or
// its whole file system with hostSyncfs (every file written there). A file system that cannot
// sync folders (EINVAL) has nothing more to do; any other failure raises its DOS error.
void syncFolder(const std::string& folder, int (*sync)(int) = hostFsync);

}  // namespace pc
