#pragma once
// The reader's run-wide state: the catalog loaded at start-up and the column of the program title
// on the browser's first row.

#include "catalog/catalog.h"

namespace kv {

extern CatalogHeader catalogHeader;
extern CatalogGrid catalogGrid;
extern int browserTitleColumn;

}  // namespace kv
