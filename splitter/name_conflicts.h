#pragma once
// The temporary file is deleted and written by every pass, so its name may not be one of the
// user's own files: a master of the run's chain or a file any chain line of those masters names
// (whatever the chain option), the header file, the settings file, the catalog DIR.CAT or a help
// file (each the same file on disk, however it is written), nor have the form of a sub-file
// name (prefix, three characters, extension, in the prefix's folder), which the run deletes and
// writes.

#include "splitter/splitter_settings.h"

namespace kv {

enum class TemporaryConflict { none, master, header, settings, catalog, helpFile, subFileName };

TemporaryConflict temporaryNameConflict(const SplitterSettings& settings);
// What the temporary name is, said after it: "is a master directory"; "" for none.
std::string_view conflictReason(TemporaryConflict conflict);

}  // namespace kv
