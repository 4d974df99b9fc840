/*
 * Turns a pointer position into a list cell on the same page.
 */
#include "reader/catalog_list.h"

#include <algorithm>

#include "catalog/catalog_page.h"

namespace kv {

bool pointSelection(CatalogCell& cell, int pointerColumn, int pointerRow) {
  const CatalogCell before = cell;
  if (const auto column = listColumnAt(pointerColumn)) cell.column = *column;
  // Row 25 counts as 23 and gives 23 - 5 = 18; row 3 gives -2, raised to 1.
  cell.row = std::clamp(std::min(pointerRow, lastListRow) - (firstListRow - 1), 1, catalogRows);
  return !(cell == before);
}

}  // namespace kv
