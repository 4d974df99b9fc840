#include "reader/catalog_list.h"

#include <algorithm>

namespace kv {

bool pointSelection(CatalogCell& cell, int pointerColumn, int pointerRow) {
  const CatalogCell before = cell;
  for (int c = 0; c < catalogColumns; ++c) {
    const int start = listColumnStarts[c];
    if (pointerColumn >= start && pointerColumn < start + listColumnWidth) cell.column = c + 1;
  }
  const int lastListRow = firstListRow + catalogRows - 1;
  cell.row = std::clamp(std::min(pointerRow, lastListRow) - (firstListRow - 1), 1, catalogRows);
  return !(cell == before);
}

}  // namespace kv
