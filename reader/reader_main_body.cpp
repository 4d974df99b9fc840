#include <string>

#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "reader/catalog_screen.h"
#include "reader/reader.h"
#include "reader/reader_state.h"
#include "reader/selection_moves.h"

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

double scrollPauseFor(int processorClass) {
  if (processorClass >= 486) return 0.3;
  if (processorClass == 386) return 0.2;
  return 0.1;
}

void startReader() {
  const ProgramIdentity identity = readerIdentity();
  cpuClass = detectCpuClass();
  scrollPause = scrollPauseFor(cpuClass);
  loadHelp(identity.helpFile);
  clearCatalog(catalogGrid);
  const auto titleLength = static_cast<double>(identity.titleText.size());
  titleColumn = 1 + roundHalfEven((80 - titleLength) / 2);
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
