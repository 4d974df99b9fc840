#pragma once
// The reader's main screen: the catalog as a page of three columns of 18 descriptions, a highlight
// moved by the arrow keys, Tab and the mouse pointer, Enter to open the browser, F1 for help and
// Esc to end the run.

#include "catalog/catalog_selection.h"

namespace kv {

// The reader's pointer: rows 24 and 25 count as 23, read in the same pass as a key, set up once.
inline constexpr SelectionRules readerSelectionRules{
    .pointerRowsKeptToList = true, .keyBeforeMouse = false, .mouseSetUpWithEveryPage = false};

// The frame and the key hints.
void drawCatalogScreen();

// Acts on one input; Esc ends the run and does not return.
void actOnSelection(CatalogSelection& selection, const SelectionInput& input);
[[noreturn]] void runCatalogScreen(CatalogSelection& selection);

}  // namespace kv
