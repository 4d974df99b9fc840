#pragma once
// The selection screen's list: where it stands on the screen, and which cell the mouse pointer
// picks: a column and a row of the page shown, never another page. (Tab and the arrow keys
// move it by the catalog's own rules, catalog/catalog_moves.h.)

#include "catalog/catalog.h"

namespace kv {

// Where the list stands on the screen: three columns of 23 characters, grid row r on row 5 + r.
inline constexpr int listColumnStarts[catalogColumns] = {3, 29, 55};
inline constexpr int listColumnWidth = 23;
inline constexpr int firstListRow = 6;

// The cell under the pointer at a text position: columns 3-25, 29-51 and 55-77 pick list column
// 1-3 (any other column keeps the column), rows 24 and 25 count as 23, the grid row is the screen
// row - 5. Returns true when the cell changed.
bool pointSelection(CatalogCell& cell, int pointerColumn, int pointerRow);

}  // namespace kv
