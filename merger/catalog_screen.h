#pragma once
// The merger's main screen: the catalog as a page of three columns of 18 descriptions with the key
// hints, a highlight moved by Tab, the arrow keys and the mouse pointer, Enter or F10 to update the
// highlighted entry, F2 to update them all, F1 for help and Esc (or the right button) to end.

#include "catalog/catalog_selection.h"

namespace kv {

// The merger's pointer: a key first, rows outside the list keep the grid row, and every page sets
// the mouse up again.
inline constexpr SelectionRules mergerSelectionRules{
    .pointerRowsKeptToList = false, .keyBeforeMouse = true, .mouseSetUpWithEveryPage = true};

// The main screen until Esc, which ends the run. The date of update typed on the update screen is
// kept from one update to the next.
[[noreturn]] void runMainScreen(CatalogSelection& selection);

}  // namespace kv
