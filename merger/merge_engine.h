#pragma once
// Brings one directory file of the catalog up to date: the update file's lines, then the old
// directory file's lines from its first line that begins with a character of code 33-126. The
// progress of the two phases shows at rows 14 and 15.
//
// The old contents are never at risk: the new file is written beside the directory file and put
// in its place as a whole (synced first) only once both phases are through, so a failure or a
// kill at any point leaves the old or the complete new contents under the directory file's name.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog.h"

namespace kv {

struct MergeReport {
  bool updateFound = false;       // false: no file was touched
  bool created = false;           // there was no directory file: it holds the update alone
  std::uint64_t updateLines = 0;  // the update's lines, all written
};

// Merges when the update file exists; otherwise touches no file. Run-time errors (an empty
// update file, a full disk, a read error) leave the directory file as it was and go on to the
// error trap.
MergeReport mergeEntry(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, std::string_view extension);

// mergeEntry: false when the update file does not exist.
inline bool mergeOne(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
                     std::string_view extension) {
  return mergeEntry(header, grid, cell, extension).updateFound;
}

// prefix + the cell's name + ".TMP": where an interrupted merge of an earlier version of the
// merger left the previous directory contents.
std::string temporaryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                              const CatalogCell& cell);

}  // namespace kv
