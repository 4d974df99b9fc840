/*
 * Places the cells of the grid in one flat array, in the same order in which advanceCell walks
 * them, so index and fill order agree. File names are put together here too, from the header and
 * the cell's name.
 */
#include "catalog/catalog.h"
#include "platform/dos_path.h"
#include "platform/run_time_error.h"

namespace kv {

namespace {

// Page 2, column 1, row 1 gives (1 * 3 + 0) * 18 + 0 = 54, and the last cell gives 107. A cell on
// page 3 lands at 108 or beyond, where the array's at() throws.
std::size_t indexOf(const CatalogCell& cell) {
  return static_cast<std::size_t>(
      ((cell.page - 1) * catalogColumns + (cell.column - 1)) * catalogRows + (cell.row - 1));
}

}  // namespace

CatalogEntry& CatalogGrid::at(const CatalogCell& cell) {
  return cells.at(indexOf(cell));
}

const CatalogEntry& CatalogGrid::at(const CatalogCell& cell) const {
  return cells.at(indexOf(cell));
}

void advanceCell(CatalogCell& cell) {
  if (++cell.row <= catalogRows) return;
  cell.row = 1;
  if (++cell.column <= catalogColumns) return;
  cell.column = 1;
  ++cell.page;
}

void clearCatalog(CatalogGrid& grid) {
  grid.cells.fill(CatalogEntry{});
}

std::string entryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                          const CatalogCell& cell, std::string_view tail) {
  return pc::confinedName(header.prefix + grid.at(cell).name + std::string(tail),
                          pc::addr::findFiles);
}

std::string directoryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                              const CatalogCell& cell) {
  return entryFileName(header, grid, cell, header.suffix);
}

bool hasSecondPage(const CatalogGrid& grid) {
  return grid.at({1, catalogColumns, catalogRows}).isEntry();
}

}  // namespace kv
