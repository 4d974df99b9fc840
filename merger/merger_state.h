#pragma once
// The merger's run-wide state: the catalog loaded at start, the cells in use, the mode of the
// update screen and the date of update, all kept from one update to the next.

#include <string>

#include "catalog/catalog.h"

namespace kv::merger {

extern CatalogHeader catalogHeader;
extern CatalogGrid catalogGrid;
extern CatalogCell highlightCell;  // the cell the user has chosen
extern CatalogCell previousCell;   // highlighted before the last key, to be drawn plain again
extern CatalogCell autoCell;       // the cell being merged in the automatic run
extern bool autoMode;              // the update screen serves all files
extern std::string updateDate;     // "mmyy" until the first date is typed
extern int pointerColumn,
    pointerRow;  // the mouse's text position as the catalog screen last saw it

}  // namespace kv::merger
