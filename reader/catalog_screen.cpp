#include "reader/catalog_screen.h"

#include <optional>

#include "catalog/catalog_moves.h"
#include "catalog/catalog_page.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "reader/catalog_list.h"
#include "reader/directory_browser.h"
#include "reader/reader_state.h"

namespace kv {

CatalogCell highlightCell;
CatalogCell previousCell;
int pointerColumn = 4, pointerRow = firstListRow;

namespace {

constexpr std::string_view frameNotice = " Enter to view  Esc to quit ";

}  // namespace

void drawCatalogScreen() {
  drawMainFrame(readerIdentity(), frameNotice, 0);
  printAt(25, 3, " F1 ", makeAttr(red, blue));
  printAt(25, 7, "for Help ", makeAttr(brightWhite, blue));
  std::string arrows = " ";
  for (const char arrow : {'\x18', '\x19', '\x1a', '\x1b'}) {
    arrows += arrow;
    arrows += "  ";
  }
  arrows.resize(arrows.size() - 2);
  printAt(25, 62, arrows + "  TAB ", makeAttr(brightWhite, blue));
}

void drawCatalogList() {
  drawListPage(catalogGrid, highlightCell.page);
  mouseSetPosition(columnToMouseX(pointerColumn), rowToMouseY(pointerRow));
  mouseShow();
}

void showSelection() {
  showListHighlight(catalogHeader, catalogGrid, highlightCell);
  previousCell = highlightCell;
}

SelectionInput nextSelectionInput() {
  for (;;) {
    SelectionInput input{readKeyString()};
    if (mousePresent) {
      mousePoll();
      if (mouseClick != 0) {
        mouseClick = 0;
        const std::string buttonKey = mouseButtonKey(mouseButtons);
        if (!buttonKey.empty()) input.key = buttonKey;
      } else if (mouseXToColumn(mouseX) != pointerColumn || mouseYToRow(mouseY) != pointerRow) {
        pointerColumn = mouseXToColumn(mouseX);
        pointerRow = mouseYToRow(mouseY);
        // The pointer picks a cell of the page shown, in place of a key read in this pass.
        if (pointSelection(highlightCell, pointerColumn, pointerRow)) return {{}, true};
      }
    }
    if (!input.key.empty()) return input;
  }
}

void actOnSelection(const SelectionInput& input) {
  if (input.key == keyEsc) finishProgram(0, 0);
  if (input.key == keyF1) {
    showHelp();
    showSelection();
    return;
  }
  drawPlainCell(catalogGrid, previousCell);
  if (const auto move = cellMoveOf(input.key)) {
    if (moveCell(highlightCell, *move, hasSecondPage(catalogGrid))) drawCatalogList();
  } else if (input.key == keyEnter) {
    openDirectoryView(highlightCell);
    drawCatalogScreen();
    drawCatalogList();
  }
  showSelection();
}

void runCatalogScreen() {
  for (;;) actOnSelection(nextSelectionInput());
}

}  // namespace kv
