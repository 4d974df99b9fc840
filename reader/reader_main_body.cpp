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
  if (mouseDetect() != -1) return;
  int present = 0;
  int buttons = 0;
  mouseReset(present, buttons);
  mouseSetTextCursor(1, 10, 14, 14);
  mouseSetRange(columnToMouseX(2), columnToMouseX(79), rowToMouseY(firstListRow), rowToMouseY(25));
  mouseSetPosition(columnToMouseX(selection.pointerColumn), rowToMouseY(selection.pointerRow));
}

}  // namespace

void startReader(CatalogSelection& selection) {
  const ProgramIdentity identity = readerIdentity();
  measureScrollPause();
  loadHelp(identity.helpFile);
  setUpMouse(selection);
  selection.load();
  drawCatalogScreen();
  selection.drawPage();
  selection.showHighlight();
  runCatalogScreen(selection);
}

void runReaderWith(CatalogSelection& selection) {
  startUp(readerIdentity(), true);
  runTrapped([&selection] { startReader(selection); });
}

void runReader() {
  CatalogSelection selection(readerSelectionRules);
  runReaderWith(selection);
}

}  // namespace kv
