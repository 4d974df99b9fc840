#pragma once
// How a highlight moves over the catalog grid with Tab and the arrow keys: down and up run through
// the rows and on into the next or previous column, left and right through the columns, and past
// the first or last column onto the other page (page 1 again while there is no second page).

#include <optional>
#include <string>

#include "catalog/catalog.h"

namespace kv {

enum class CellMove { nextPage, up, down, left, right };

// Moves the cell; true when the page has to be drawn again (Tab, or a move past a column end).
bool moveCell(CatalogCell& cell, CellMove move, bool secondPage);

// The move a key string stands for: Tab and the four arrow keys.
std::optional<CellMove> cellMoveOf(const std::string& key);

}  // namespace kv
