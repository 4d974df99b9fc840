/*
 * Runs the merge over the whole catalog and turns what happens to each cell into one entry for the
 * caller's report. A run-time error inside a cell's merge becomes a failed entry, so the loop
 * carries on. Errors from loading the catalog or from the report callback pass through to the
 * caller.
 */
#include "merger/batch_merge.h"

#include <string>

#include "catalog/catalog.h"
#include "lib/frame/error_report.h"
#include "merger/already_merged.h"
#include "merger/merge_engine.h"
#include "merger/update_file.h"
#include "platform/run_time_error.h"
#include "platform/shown_name.h"

namespace kv {

namespace {

void mergeInto(BatchEntry& entry, const CatalogHeader& header, const CatalogGrid& grid,
               const CatalogCell& cell, std::string_view extension, bool force) {
  // Tested first, because mergeOne answers this case with updateFound false, which would be
  // reported as a missing update.
  if (updateIsDirectoryFile(header, grid, cell, extension)) {
    entry.result = BatchResult::failed;
    entry.failure =
        pc::shownName(entry.updateFile) + ": the update file is the directory file itself";
    return;
  }
  if (!force && alreadyMerged(header, grid, cell, extension)) {
    entry.result = BatchResult::alreadyMerged;
    return;
  }
  const MergeReport merge = mergeOne(header, grid, cell, extension);
  // The entry keeps its initial noUpdate result.
  if (!merge.updateFound) return;
  entry.result = merge.created ? BatchResult::created : BatchResult::merged;
  entry.lines = merge.updateLines;
}

BatchEntry mergeCell(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
                     std::string_view extension, bool force) {
  BatchEntry entry;
  // The description and names are filled in before the merge is tried, so that a failed entry can
  // still be reported with them.
  entry.description = grid.at(cell).description;
  entry.directoryFile = directoryFileName(header, grid, cell);
  entry.updateFile = updateFileName(header, grid, cell, extension);
  const auto fail = [&entry](const std::string& file, int code) {
    entry.result = BatchResult::failed;
    entry.lines = 0;
    entry.failure = pc::shownName(file) + ": " + errorMessage(code);
  };
  try {
    mergeInto(entry, header, grid, cell, extension, force);
  } catch (const MergeError& error) {
    fail(error.file, error.code);
  } catch (const pc::RunTimeError& error) {
    fail(entry.directoryFile, error.code);  // the check for an update already merged
  }
  return entry;
}

}  // namespace

void mergeCatalog(std::string_view extension, bool force,
                  const std::function<void(const BatchEntry&)>& report) {
  CatalogHeader header;
  CatalogGrid grid;
  clearCatalog(grid);
  loadCatalog(header, grid);
  removeAbandonedMerges(header, grid);
  forEachEntry(grid, [&](const CatalogCell& cell, const CatalogEntry&) {
    report(mergeCell(header, grid, cell, extension, force));
  });
}

}  // namespace kv
