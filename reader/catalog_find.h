#pragma once
// S and N on the catalog screen: a text or a date asked on row 24, the directory file of every
// catalog entry searched in catalog order with row 24 showing the entry and the hits so far (Esc
// stops the search and keeps what it found), then the hits in their window; no hit says
// "Not found" on row 24 with a beep. Row 24 is as it was afterwards.

#include <cstddef>

#include "catalog/catalog_selection.h"
#include "reader/catalog_hits.h"
#include "reader/screen_query.h"

namespace kv {

void findInCatalog(CatalogSelection& selection);  // S: "Find: "
void findNewSince(CatalogSelection& selection);   // N: "New since (mm-dd-yy): "

// The search and the list for a query already asked, keeping at most `capacity` hits. The
// highlight ends on the entry of the hit last opened.
void searchAndList(CatalogSelection& selection, const ScreenQuery& query,
                   std::size_t capacity = CatalogHits::defaultCapacity);

// The search alone, its progress on row 24: the same lines as the catalog search for scripts.
void searchFromScreen(const CatalogHeader& header, const CatalogGrid& grid,
                      const ScreenQuery& query, CatalogHits& hits);

}  // namespace kv
