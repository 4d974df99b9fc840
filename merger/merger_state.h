#pragma once
// The merger's run-wide state: the catalog loaded at start, the cells in use, the mode of the
// update screen and the date of update, all kept from one update to the next. What the reader
// keeps too (the catalog, the highlight, the pointer) is named for the merger.

#include <string>

#include "catalog/catalog.h"

namespace kv {

extern CatalogHeader mergerCatalogHeader;
extern CatalogGrid mergerCatalogGrid;
extern CatalogCell mergerHighlightCell;  // the cell the user has chosen
extern CatalogCell mergerPreviousCell;   // highlighted before the last key, to be drawn plain again
extern CatalogCell autoCell;             // the cell being merged in the automatic run
extern bool autoMode;                    // the update screen serves all files
extern std::string updateDate;           // "mmyy" until the first date is typed
// The mouse's text position as the catalog screen last saw it.
extern int mergerPointerColumn, mergerPointerRow;

}  // namespace kv
