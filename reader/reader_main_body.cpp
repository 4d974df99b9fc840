#include <string>

#include "catalog/catalog_page.h"
#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "reader/catalog_screen.h"
#include "reader/reader.h"
#include "reader/reader_state.h"

namespace kv {

namespace {

// Done once for the whole run: a blinking diamond kept to the list's columns and rows.
void setUpMouse() {
  if (mouseDetect() != -1) return;
  int present = 0;
  int buttons = 0;
  mouseReset(present, buttons);
  mouseSetTextCursor(1, 10, 14, 14);
  mouseSetRange(columnToMouseX(2), columnToMouseX(79), rowToMouseY(firstListRow), rowToMouseY(25));
  mouseSetPosition(columnToMouseX(pointerColumn), rowToMouseY(pointerRow));
}

}  // namespace

void startReader() {
  const ProgramIdentity identity = readerIdentity();
  measureScrollPause();
  loadHelp(identity.helpFile);
  clearCatalog(catalogGrid);
  const auto titleLength = static_cast<double>(identity.titleText.size());
  browserTitleColumn = 1 + roundHalfEven((80 - titleLength) / 2);
  pointerColumn = 4;
  pointerRow = firstListRow;
  setUpMouse();
  loadCatalog(catalogHeader, catalogGrid);
  highlightCell = CatalogCell{};
  drawCatalogScreen();
  drawCatalogList();
  showSelection();
  runCatalogScreen();
}

void runReader() {
  startUp(readerIdentity(), true);
  runTrapped(startReader);
}

}  // namespace kv
