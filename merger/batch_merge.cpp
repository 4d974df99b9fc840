#include "merger/batch_merge.h"

#include "catalog/catalog.h"
#include "merger/already_merged.h"
#include "merger/merge_engine.h"
#include "merger/update_file.h"

namespace kv {

namespace {

BatchEntry mergeCell(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
                     std::string_view extension, bool force) {
  BatchEntry entry{grid.at(cell).description, directoryFileName(header, grid, cell),
                   updateFileName(header, grid, cell, extension)};
  if (!force && alreadyMerged(header, grid, cell, extension)) {
    entry.result = BatchResult::alreadyMerged;
    return entry;
  }
  const MergeReport merge = mergeEntry(header, grid, cell, extension);
  if (!merge.updateFound) return entry;
  entry.result = merge.created ? BatchResult::created : BatchResult::merged;
  entry.lines = merge.updateLines;
  return entry;
}

}  // namespace

void mergeCatalog(std::string_view extension, bool force,
                  const std::function<void(const BatchEntry&)>& report) {
  CatalogHeader header;
  CatalogGrid grid;
  clearCatalog(grid);
  loadCatalog(header, grid);
  for (CatalogCell cell{}; cell.page <= catalogPages; advanceCell(cell)) {
    if (grid.at(cell).description == emptyDescription) continue;
    report(mergeCell(header, grid, cell, extension, force));
  }
}

}  // namespace kv
