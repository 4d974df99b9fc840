/*
 * Steps a catalog cell in place, by key or by pointer position. Rows, columns and pages count from
 * 1, and a key that runs off one of these carries into the next larger one.
 */
#include "reader/selection_moves.h"

#include <algorithm>

namespace kv {

namespace {

// With two pages, forward and back both lead to the other page; with one, to page 1.
int otherPage(int page, bool secondPage) {
  return secondPage && page == 1 ? 2 : 1;
}

}  // namespace

bool moveSelection(CatalogCell& cell, SelectionKey key, bool secondPage) {
  switch (key) {
    case SelectionKey::tab:
      cell.page = otherPage(cell.page, secondPage);
      return true;
    case SelectionKey::down:
      // A step inside the column ends here; past the last row the fall-through moves on one
      // column. From the last row of column 1 the cell goes to row 1 of column 2, still with
      // false, because the page stays.
      if (++cell.row <= catalogRows) return false;
      cell.row = 1;
      [[fallthrough]];
    case SelectionKey::right:
      if (++cell.column <= catalogColumns) return false;
      cell.column = 1;
      cell.page = otherPage(cell.page, secondPage);
      return true;
    case SelectionKey::up:
      if (--cell.row >= 1) return false;
      cell.row = catalogRows;
      [[fallthrough]];
    case SelectionKey::left:
      if (--cell.column >= 1) return false;
      cell.column = catalogColumns;
      cell.page = otherPage(cell.page, secondPage);
      return true;
  }
  return false;
}

bool pointSelection(CatalogCell& cell, int pointerColumn, int pointerRow) {
  const CatalogCell before = cell;
  for (int c = 0; c < catalogColumns; ++c) {
    const int start = listColumnStarts[c];
    if (pointerColumn >= start && pointerColumn < start + listColumnWidth) cell.column = c + 1;
  }
  const int lastListRow = firstListRow + catalogRows - 1;
  // A pointer above the list gives a number below 1 (screen row 3 gives 3 - 5 = -2), which the
  // clamp holds at grid row 1.
  cell.row = std::clamp(std::min(pointerRow, lastListRow) - (firstListRow - 1), 1, catalogRows);
  return !(cell == before);
}

}  // namespace kv
