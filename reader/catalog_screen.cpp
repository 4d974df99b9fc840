/*
 * Runs the selection screen as an endless loop in which each input is acted on before the next is
 * read. An input opens help, a search or the browser, or moves the highlight, and the selection is
 * then shown again. Esc ends the program from inside the action, so the loop has no exit of its
 * own.
 */
#include "reader/catalog_screen.h"

#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "reader/catalog_find.h"
#include "reader/directory_browser.h"

namespace kv {

namespace {

constexpr std::string_view frameNotice = " Enter to view  Esc to quit ";

}  // namespace

void drawCatalogScreen() {
  drawMainFrame(readerIdentity(), frameNotice, 0);
  drawSelectionKeyHints({{" F1 ", "for Help "}});
}

void actOnSelection(CatalogSelection& selection, const SelectionInput& input) {
  if (input.key == keyEsc) finishProgram(selection.mouse(), 0, 0);
  if (input.key == keyF1) {
    showHelp();
    selection.showSelection();
    return;
  }
  if (input.key == "S" || input.key == "s") {
    findInCatalog(selection);
    selection.showSelection();
    return;
  }
  if (input.key == "N" || input.key == "n") {
    findNewSince(selection);
    selection.showSelection();
    return;
  }
  selection.dropHighlight();
  // The key is offered as a move first; Enter counts only when nothing moved.
  if (!selection.moveHighlight(input.key) && input.key == keyEnter) {
    openDirectoryView(selection.header, selection.grid, selection.highlightCell, selection.mouse());
    // The browser drew its own frame over this screen, so both frame and list must be drawn again
    // before the highlight.
    drawCatalogScreen();
    selection.drawCatalogList();
  }
  selection.showSelection();
}

void runCatalogScreen(CatalogSelection& selection) {
  for (;;) actOnSelection(selection, selection.nextInput());
}

}  // namespace kv
