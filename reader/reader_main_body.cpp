/*
 * Brings the reader up and hands control to the catalog screen. runReader makes the mouse and the
 * selection, runReaderWith does the start-up and sets the trap, and startReader runs inside that
 * trap. None of the three returns, so what runReader passes by reference stays in use to the end.
 */
#include "catalog/catalog_page.h"
#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "reader/catalog_screen.h"
#include "reader/reader.h"

namespace kv {

namespace {

// Done once for the whole run: a blinking diamond kept to the list's columns and rows.
void setUpMouse(const CatalogSelection& selection) {
  Mouse& mouse = selection.mouse();
  // Any answer but -1 skips the whole mouse set-up.
  if (mouse.mouseDetect() != -1) return;
  int present = 0;
  int buttons = 0;
  mouse.mouseReset(present, buttons);
  mouse.mouseSetTextCursor(1, 10, 14, 14);
  mouse.mouseSetRange(columnToMouseX(2), columnToMouseX(79), rowToMouseY(firstListRow),
                      rowToMouseY(25));
  mouse.mouseSetPosition(columnToMouseX(selection.pointerColumn),
                         rowToMouseY(selection.pointerRow));
}

}  // namespace

void startReader(CatalogSelection& selection) {
  const ProgramIdentity identity = readerIdentity();
  measureScrollPause();
  loadHelp(identity.helpFile);
  setUpMouse(selection);
  // Loading comes before the calls that draw the list and the selection.
  selection.load();
  drawCatalogScreen();
  selection.drawCatalogList();
  selection.showSelection();
  runCatalogScreen(selection);
}

void runReaderWith(CatalogSelection& selection) {
  // This runs before runTrapped, so that trap does not cover it.
  startUp(readerIdentity());
  runTrapped([&selection] { startReader(selection); }, selection.mouse());
}

void runReader() {
  Mouse mouse;
  CatalogSelection selection(readerSelectionRules, mouse);
  runReaderWith(selection);
}

}  // namespace kv
