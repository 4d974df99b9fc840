#pragma once
// The hits of a search of the whole catalog in a framed window over rows 3-23: a row per hit with
// the entry's description, the line number and as much of the line as fits, the match in 0 on 15,
// under a title that counts them. A bar moved by Up, Down, PgUp, PgDn, Home and End picks a hit;
// Enter (or a click on a row) opens the browser there and Esc in the browser comes back to the
// list; P prints the list; Esc (or the right button) leaves with the highlight on the entry of
// the hit last opened.

#include "catalog/catalog_selection.h"
#include "reader/catalog_hits.h"
#include "reader/screen_query.h"

namespace kv {

// Returns with the catalog screen drawn again under the window, its highlight not yet shown.
void showHitList(CatalogSelection& selection, const CatalogHits& hits, const ScreenQuery& query);

}  // namespace kv
