#include "reader/catalog_screen.h"

#include <optional>

#include "catalog/catalog_moves.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"
#include "reader/catalog_list.h"
#include "reader/directory_browser.h"
#include "reader/reader_state.h"

namespace kv {

CatalogCell highlightCell;
CatalogCell previousCell;
int pointerColumn = 4, pointerRow = firstListRow;

namespace {

constexpr int statusRow = 24;
constexpr std::string_view frameNotice = " Enter to view  Esc to quit ";

int screenRowOf(const CatalogCell& cell) {
  return firstListRow - 1 + cell.row;
}
int screenColumnOf(const CatalogCell& cell) {
  return listColumnStarts[cell.column - 1];
}

std::string shownDescription(const CatalogCell& cell) {
  return catalogGrid.at(cell).description.substr(0, listColumnWidth);
}

void writeCell(const CatalogCell& cell, int attribute) {
  printAt(screenRowOf(cell), screenColumnOf(cell), shownDescription(cell), attribute);
}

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
  const int attribute = makeAttr(yellow, blue);
  for (int row = 1; row <= catalogRows; ++row) {
    for (int column = 1; column <= catalogColumns; ++column) {
      const CatalogCell cell{highlightCell.page, column, row};
      printAt(screenRowOf(cell), screenColumnOf(cell), std::string(listColumnWidth, ' '),
              attribute);
      writeCell(cell, attribute);
    }
  }
  mouseSetPosition(columnToMouseX(pointerColumn), rowToMouseY(pointerRow));
  mouseShow();
}

void showSelection() {
  printAt(statusRow, 3, std::string(20, ' '), makeAttr(yellow, blue));
  if (!pc::machine().files.exists(directoryFileName(catalogHeader, catalogGrid, highlightCell))) {
    printAt(statusRow, 3, "Not Available", makeAttr(red, black));
    beep();
  }
  writeCell(highlightCell, makeAttr(black, white));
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
  writeCell(previousCell, makeAttr(yellow, blue));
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
