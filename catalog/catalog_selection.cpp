#include "catalog/catalog_selection.h"

#include <algorithm>

#include "catalog/catalog_moves.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"

namespace kv {

void CatalogSelection::load() {
  loadCatalog(header, grid);
  highlight = CatalogCell{};
}

void CatalogSelection::drawPage() {
  drawListPage(grid, highlight.page);
  if (rules_.mouseSetUpWithEveryPage) {
    setUpMouseForPage();
    return;
  }
  mouse_->setPosition(columnToMouseX(pointerColumn), rowToMouseY(pointerRow));
  mouse_->show();
}

void CatalogSelection::setUpMouseForPage() {
  Mouse& mouse = *mouse_;
  if (mouse.detect() != -1) return;
  int present = 0, buttons = 0;
  mouse.reset(present, buttons);
  mouse.setTextCursor(1, 10, 0, 0);
  mouse.setRange(columnToMouseX(1), columnToMouseX(80), rowToMouseY(firstListRow),
                 rowToMouseY(screenRows()));
  mouse.setPosition(columnToMouseX(pointerHomeColumn), rowToMouseY(firstListRow));
  // The reset left the pointer hidden and the text cursor call only evens out its own hide.
  mouse.show();
  pointerColumn = pointerHomeColumn;
  pointerRow = firstListRow;
}

void CatalogSelection::showHighlight() {
  showListHighlight(header, grid, highlight);
  previous = highlight;
}

void CatalogSelection::dropHighlight() const {
  drawPlainCell(grid, previous);
}

bool CatalogSelection::moveHighlight(const std::string& key) {
  const auto move = cellMoveOf(key);
  if (!move) return false;
  if (moveCell(highlight, *move, hasSecondPage(grid))) drawPage();
  return true;
}

SelectionInput CatalogSelection::nextInput() {
  for (;;) {
    SelectionInput input{readKeyString()};
    if (rules_.keyBeforeMouse && !input.key.empty()) return input;
    Mouse& mouse = *mouse_;
    if (mouse.present()) {
      mouse.poll();
      const int column = mouseXToColumn(mouse.x());
      const int row = mouseYToRow(mouse.y());
      if (mouse.click() != 0) {
        mouse.clearClick();
        const std::string buttonKey = mouseButtonKey(mouse.buttons());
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

bool CatalogSelection::pointAt(int column, int row) {
  const CatalogCell before = highlight;
  if (const auto listColumn = listColumnAt(column)) highlight.column = *listColumn;
  if (rules_.pointerRowsKeptToList) {
    highlight.row = std::clamp(row - (firstListRow - 1), 1, catalogRows);
  } else if (row >= firstListRow && row <= lastListRow) {
    highlight.row = row - (firstListRow - 1);
  }
  return !(highlight == before);
}

}  // namespace kv
