#pragma once
// How the selection screen's highlight moves over the catalog grid: Tab and the arrow keys, which
// wrap across rows, columns and the two pages, and the mouse pointer, which picks a column and a
// row of the page shown but never changes the page.

#include "catalog/catalog.h"

namespace kv {

// Where the list stands on the screen: three columns of 23 characters, grid row r on row 5 + r.
inline constexpr int listColumnStarts[catalogColumns] = {3, 29, 55};
inline constexpr int listColumnWidth = 23;
inline constexpr int firstListRow = 6;

enum class SelectionKey { tab, up, down, left, right };

// Moves the cell for one key. Returns true when the list has to be drawn again (Tab, or a wrap
// across the columns, which may turn the page).
bool moveSelection(CatalogCell& cell, SelectionKey key, bool secondPage);

// The cell under the pointer at a text position: columns 3-25, 29-51 and 55-77 pick list column
// 1-3 (any other column keeps the column), rows 24 and 25 count as 23, the grid row is the screen
// row - 5. Returns true when the cell changed.
bool pointSelection(CatalogCell& cell, int pointerColumn, int pointerRow);

}  // namespace kv
