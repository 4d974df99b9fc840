#pragma once
// Brings one directory file of the catalog up to date: the update file's lines, then the old
// directory file's lines from its first line that begins with a character of code 33-126. The
// progress of the two phases shows at rows 14 and 15. After that first kept line, an old file
// whose lines end in CR LF is copied as it is, in blocks, inside the kernel where the host allows
// (a lone CR in it stays a lone CR); the progress of row 15 then counts each block as lines as
// long as the first kept line.
//
// The old contents are never at risk: the new file is written beside the directory file and put
// in its place as a whole (synced first) only once both phases are through, so a failure or a
// kill at any point leaves the old or the complete new contents under the directory file's name.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "platform/run_time_error.h"

namespace kv {

struct MergeReport {
  bool updateFound = false;        // false: no file was touched
  bool updateIsDirectory = false;  // the update file is the directory file: nothing touched
  bool created = false;            // there was no directory file: it holds the update alone
  std::uint64_t updateLines = 0;   // the update's lines, all written
};

// A run-time error of a merge, with the name of the entry's file it arose on: the update file,
// the directory file (also for the writing of its new version) or the ".TMP" file.
struct MergeError : pc::RunTimeError {
  MergeError(const pc::RunTimeError& error, std::string concerned)
      : pc::RunTimeError(error), file(std::move(concerned)) {}
  std::string file;
};

// The update file and the directory file of the cell are one file (a catalog suffix that is the
// update's extension, or two names of one file): a merge would put the file in front of itself.
bool updateIsDirectoryFile(const CatalogHeader& header, const CatalogGrid& grid,
                           const CatalogCell& cell, std::string_view extension);

// Merges when the update file exists and is not the directory file itself; otherwise touches no
// file. Run-time errors (an empty update file, a read-only directory file, a full disk, a read
// error) leave the directory file as it was and go on to the error trap as MergeError.
MergeReport mergeOne(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
                     std::string_view extension);

// Removes the hidden new versions that ended merges (of this machine) left in the folders of the
// catalog's directory files, each folder once. Housekeeping: nothing here stops a run.
void removeAbandonedMerges(const CatalogHeader& header, const CatalogGrid& grid);

// prefix + the cell's name + ".TMP": where an interrupted merge of an earlier version of the
// merger left the previous directory contents.
std::string temporaryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                              const CatalogCell& cell);

}  // namespace kv
