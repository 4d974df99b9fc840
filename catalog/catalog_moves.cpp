/*
 * Turns key strings into moves and applies them to a cell, carrying from row to column to page as
 * a counter does.
 */
#include "catalog/catalog_moves.h"

#include "lib/input/keys.h"

namespace kv {

namespace {

// Two pages: the next and the previous page of either one is the other. One page: page 1.
void turnPage(CatalogCell& cell, bool secondPage) {
  cell.page = secondPage && cell.page == 1 ? 2 : 1;
}

}  // namespace

// Down from row 18 of column 3 on page 1 carries twice: row 19 becomes 1, column 4 becomes 1, then
// the page turns. Tab skips both steps and so keeps row and column. With one page the result is
// still true, though the page stays 1.
bool moveCell(CatalogCell& cell, CellMove move, bool secondPage) {
  const bool forward = move == CellMove::down || move == CellMove::right;
  if (move == CellMove::down || move == CellMove::up) {
    cell.row += forward ? 1 : -1;
    if (cell.row >= 1 && cell.row <= catalogRows) return false;
    cell.row = forward ? 1 : catalogRows;
  }
  if (move != CellMove::nextPage) {
    cell.column += forward ? 1 : -1;
    if (cell.column >= 1 && cell.column <= catalogColumns) return false;
    cell.column = forward ? 1 : catalogColumns;
  }
  turnPage(cell, secondPage);
  return true;
}

std::optional<CellMove> cellMoveOf(const std::string& key) {
  if (key == keyTab) return CellMove::nextPage;
  if (key == keyUp) return CellMove::up;
  if (key == keyDown) return CellMove::down;
  if (key == keyLeft) return CellMove::left;
  if (key == keyRight) return CellMove::right;
  return std::nullopt;
}

}  // namespace kv
