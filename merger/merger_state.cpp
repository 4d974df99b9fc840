/*
 * Holds the merger's run-wide variables; the update date starts as the placeholder that its input
 * field shows first.
 */
#include "merger/merger_state.h"

#include "merger/update_file.h"

namespace kv {

CatalogHeader mergerCatalogHeader;
CatalogGrid mergerCatalogGrid;
CatalogCell mergerHighlightCell;
CatalogCell mergerPreviousCell;
CatalogCell autoCell;
bool autoMode = false;
std::string updateDate = updateDatePlaceholder;
int mergerPointerColumn = 0, mergerPointerRow = 0;

}  // namespace kv
