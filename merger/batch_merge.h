#pragma once
// The merges of an unattended run: the update of one month merged into every catalog entry's
// directory file, in the order and by the engine of the automatic mode, with no screen to
// watch. An entry whose directory file already begins with its update is left alone unless the
// merge is forced, so a run repeated by mistake puts nothing in twice.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

enum class BatchResult { merged, created, alreadyMerged, noUpdate, failed };

struct BatchEntry {
  std::string description;    // as DIR.CAT holds it (code page 437)
  std::string directoryFile;  // the directory file's name as the catalog builds it
  std::string updateFile;
  BatchResult result = BatchResult::noUpdate;
  std::uint64_t lines = 0;  // the update's lines written into the directory file
  // Of a failed entry: "N1.F92: error 62, input past end", the file the failure arose on first.
  std::string failure;
};

// Loads DIR.CAT (a missing one ends the run as at the start of the merger), removes the hidden
// files that ended merges left beside the entries' directory files, and merges the update with
// `extension` into each entry in catalog order, reporting each entry once done. Cells without an
// entry (description "..") are passed over. An entry whose merge meets a run-time error (an
// empty update file, a read-only directory file, a full disk), or whose update file is its
// directory file, fails with its files as they were; the run goes on with the next entry.
void mergeCatalog(std::string_view extension, bool force,
                  const std::function<void(const BatchEntry&)>& report);

}  // namespace kv
