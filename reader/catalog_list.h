#pragma once
// Which cell of the selection screen's list the mouse pointer picks: a column and a row of the
// page shown, never another page. (Where the list stands is catalog/catalog_page.h; Tab and the
// arrow keys move it by the catalog's own rules, catalog/catalog_moves.h.)

#include "catalog/catalog.h"

namespace kv {

// The cell under the pointer at a text position: columns 3-25, 29-51 and 55-77 pick list column
// 1-3 (any other column keeps the column), rows 24 and 25 count as 23, the grid row is the screen
// row - 5. Returns true when the cell changed.
bool pointSelection(CatalogCell& cell, int pointerColumn, int pointerRow);

}  // namespace kv
