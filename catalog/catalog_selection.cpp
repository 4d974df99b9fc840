/*
 * Keeps the highlighted cell, the cell last drawn highlighted and the last known pointer position
 * in step while keys and mouse move through the catalog. nextInput changes highlightCell itself
 * when the pointer moves, while a key is handed back and takes effect through moveHighlight.
 * Neither draws the highlight: that is showSelection's part, and dropHighlight undoes it from
 * previousCell.
 */
#include "catalog/catalog_selection.h"

#include <algorithm>

#include "catalog/catalog_moves.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"

namespace kv {

void CatalogSelection::load() {
  loadCatalog(header, grid);
  highlightCell = CatalogCell{};
}

void CatalogSelection::drawCatalogList() {
  drawListPage(grid, highlightCell.page);
  if (rules_.mouseSetUpWithEveryPage) {
    setUpMouseForPage();
    return;
  }
  mouse_->mouseSetPosition(columnToMouseX(pointerColumn), rowToMouseY(pointerRow));
  mouse_->mouseShow();
}

void CatalogSelection::setUpMouseForPage() {
  Mouse& mouse = *mouse_;
  if (mouse.mouseDetect() != -1) return;
  int present = 0, buttons = 0;
  mouse.mouseReset(present, buttons);
  mouse.mouseSetTextCursor(1, 10, 0, 0);
  mouse.mouseSetRange(columnToMouseX(1), columnToMouseX(80), rowToMouseY(firstListRow),
                      rowToMouseY(screenRows()));
  mouse.mouseSetPosition(columnToMouseX(pointerHomeColumn), rowToMouseY(firstListRow));
  // The reset left the pointer hidden and the text cursor call only evens out its own hide.
  mouse.mouseShow();
  // Matches the position just set, so the next poll sees no movement and leaves the highlight
  // alone.
  pointerColumn = pointerHomeColumn;
  pointerRow = firstListRow;
}

void CatalogSelection::showSelection() {
  showListHighlight(header, grid, highlightCell);
  previousCell = highlightCell;
}

void CatalogSelection::dropHighlight() const {
  drawPlainCell(grid, previousCell);
}

// Call dropHighlight before this. After a page turn it would write the old page's description onto
// the new page. False means the key is no move and is left to the caller.
bool CatalogSelection::moveHighlight(const std::string& key) {
  const auto move = cellMoveOf(key);
  if (!move) return false;
  if (moveCell(highlightCell, *move, hasSecondPage(grid))) drawCatalogList();
  return true;
}

// Loops until there is a key or the highlight has moved. With keyBeforeMouse a key returns before
// the mouse is polled; otherwise the mouse wins over a key read in the same pass.
SelectionInput CatalogSelection::nextInput() {
  for (;;) {
    SelectionInput input{readKeyString()};
    if (rules_.keyBeforeMouse && !input.key.empty()) return input;
    Mouse& mouse = *mouse_;
    if (mouse.mousePresent()) {
      mouse.mousePoll();
      const int column = mouseXToColumn(mouse.mouseX());
      const int row = mouseYToRow(mouse.mouseY());
      if (mouse.mouseClick() != 0) {
        mouse.clearClick();
        const std::string buttonKey = mouseButtonKey(mouse.mouseButtons());
        if (!buttonKey.empty()) input.key = buttonKey;
      } else if (column != pointerColumn || row != pointerRow) {
        pointerColumn = column;
        pointerRow = row;
        if (pointAt(column, row)) return {{}, true};
      }
    }
    if (!input.key.empty()) return input;
  }
}

// True only when the cell changed, so movement within one cell causes no redrawing. At screen row
// 25 the clamp turns 20 into grid row 18; without that rule the row stays as it was, while the
// column still follows the pointer.
bool CatalogSelection::pointAt(int column, int row) {
  const CatalogCell before = highlightCell;
  if (const auto listColumn = listColumnAt(column)) highlightCell.column = *listColumn;
  if (rules_.pointerRowsKeptToList) {
    highlightCell.row = std::clamp(row - (firstListRow - 1), 1, catalogRows);
  } else if (row >= firstListRow && row <= lastListRow) {
    highlightCell.row = row - (firstListRow - 1);
  }
  return !(highlightCell == before);
}

}  // namespace kv
