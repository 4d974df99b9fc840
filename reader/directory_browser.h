#pragma once
// The directory browser, entered from the selection screen on a catalog cell: it shows that cell's
// directory file and returns when the caller leaves it with Esc or the right button. The selection
// screen then redraws itself completely.

#include "catalog/catalog.h"
#include "lib/input/mouse.h"

namespace kv {

void openDirectoryView(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, Mouse& mouse);

}  // namespace kv
