#include "merger/catalog_screen.h"

#include <optional>
#include <string>

#include "catalog/catalog_moves.h"
#include "catalog/catalog_page.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "merger/merger_state.h"
#include "merger/update_screen.h"

namespace kv {

namespace {

constexpr std::string_view frameNotice = " Enter Update   Esc Exit ";
constexpr int frameNoticeShift = 7;
constexpr int pointerHomeColumn = 4;

void drawKeyHints() {
  const int keyAttr = makeAttr(red, blue);
  const int textAttr = makeAttr(brightWhite, blue);
  printAt(25, 3, " F1 ", keyAttr);
  setColour(brightWhite, blue);
  printText("for Help ");
  setColour(red, blue);
  printText(" F2 ");
  setColour(brightWhite, blue);
  printText("for Automatic ");
  printAt(25, 62, " \x18  \x19  \x1a  \x1b  TAB ", textAttr);
}

void showHighlight() {
  showListHighlight(mergerCatalogHeader, mergerCatalogGrid, mergerHighlightCell);
  mergerPreviousCell = mergerHighlightCell;
}

// The next key, or an empty key when the pointer moved the highlight to another cell. Buttons
// stand for keys: right Esc, left Enter, middle or both F1.
std::string nextKey() {
  for (;;) {
    std::string key = readKeyString();
    if (!key.empty()) return key;
    if (!mousePresent) continue;
    mousePoll();
    if (mouseClick != 0) {
      mouseClick = 0;
      key = mouseButtonKey(mouseButtons);
      if (!key.empty()) return key;
      continue;
    }
    const int column = mouseXToColumn(mouseX);
    const int row = mouseYToRow(mouseY);
    if (column == mergerPointerColumn && row == mergerPointerRow) continue;
    mergerPointerColumn = column;
    mergerPointerRow = row;
    const CatalogCell pointed = pointedCell(mergerHighlightCell, column, row);
    if (!(pointed == mergerPreviousCell)) {
      mergerHighlightCell = pointed;
      return {};
    }
  }
}

[[noreturn]] void endRun() {
  if (mouseDetect() == -1) mouseHide();
  finishProgram(0, 0);
}

// Runs until a key leads to the update screen; the main screen is then drawn anew.
void runKeyLoop() {
  for (;;) {
    showHighlight();
    const std::string key = nextKey();
    if (key == keyEsc) endRun();
    if (key == keyF1) {
      showHelp();
      continue;
    }
    autoMode = false;
    if (key == keyF2) {
      autoMode = true;
      runUpdateScreen();
      return;
    }
    drawPlainCell(mergerCatalogGrid, mergerPreviousCell);
    if (const auto move = cellMoveOf(key)) {
      if (moveCell(mergerHighlightCell, *move, hasSecondPage(mergerCatalogGrid))) drawPage();
    } else if (key == keyEnter || key == keyF10) {
      runUpdateScreen();
      return;
    }
  }
}

}  // namespace

void drawMainScreen() {
  drawMainFrame(mergerIdentity(), frameNotice, frameNoticeShift);
  drawKeyHints();
  drawPage();
}

void drawPage() {
  drawListPage(mergerCatalogGrid, mergerHighlightCell.page);
  if (mouseDetect() == -1) {
    int present = 0, buttons = 0;
    mouseReset(present, buttons);
    mouseSetTextCursor(1, 10, 0, 0);
    mouseSetRange(columnToMouseX(1), columnToMouseX(80), rowToMouseY(firstListRow),
                  rowToMouseY(screenRows));
    mouseSetPosition(columnToMouseX(pointerHomeColumn), rowToMouseY(firstListRow));
    // The reset left the pointer hidden and the text cursor call only evens out its own hide.
    mouseShow();
    mergerPointerColumn = pointerHomeColumn;
    mergerPointerRow = firstListRow;
  }
}

CatalogCell pointedCell(CatalogCell cell, int column, int row) {
  if (const auto listColumn = listColumnAt(column)) cell.column = *listColumn;
  if (row >= firstListRow && row <= lastListRow) cell.row = row - firstListRow + 1;
  return cell;
}

void runMainScreen() {
  for (;;) {
    drawMainScreen();
    runKeyLoop();
  }
}

}  // namespace kv
