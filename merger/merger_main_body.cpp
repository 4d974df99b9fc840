/*
 * Starts the program and then, under the error trap, takes the merger from loading the catalog to
 * its main screen.
 */
#include "catalog/catalog_selection.h"
#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "merger/catalog_screen.h"
#include "merger/merge_engine.h"
#include "merger/merger.h"

namespace kv {

void startMerger(Mouse& mouse) {
  CatalogSelection selection(mergerSelectionRules, mouse);
  loadHelp(mergerIdentity().helpFile);
  selection.load();
  // Needs the header and grid that load() has just filled.
  removeAbandonedMerges(selection.header, selection.grid);
  runMainScreen(selection);
}

void runMerger() {
  Mouse mouse;
  startUp(mergerIdentity());
  runTrapped([&mouse] { startMerger(mouse); }, mouse);
}

}  // namespace kv
