#include "catalog/catalog.h"
#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "merger/catalog_screen.h"
#include "merger/merge_engine.h"
#include "merger/merger.h"
#include "merger/merger_state.h"
#include "merger/update_file.h"

namespace kv {

void startMerger() {
  clearCatalog(mergerCatalogGrid);
  loadHelp(mergerIdentity().helpFile);
  updateDate = updateDatePlaceholder;
  loadCatalog(mergerCatalogHeader, mergerCatalogGrid);
  removeAbandonedMerges(mergerCatalogHeader, mergerCatalogGrid);
  mergerHighlightCell = CatalogCell{};
  runMainScreen();
}

void runMerger() {
  startUp(mergerIdentity(), true);
  runTrapped(startMerger);
}

}  // namespace kv
