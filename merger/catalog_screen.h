#pragma once
// The merger's main screen: the catalog as a page of three columns of 18 descriptions with the key
// hints, a highlight moved by Tab, the arrow keys and the mouse pointer, Enter or F10 to update the
// highlighted entry, F2 to update them all, F1 for help and Esc (or the right button) to end.

#include "catalog/catalog.h"

namespace kv {

// The frame, the key hints and the page of the highlighted cell.
void drawMainScreen();
// The page of the highlighted cell; the mouse, when there is one, is set up again and put back to
// column 4, row 6.
void drawPage();
// The cell the pointer picks at a text position: a column inside one of the list columns picks
// it, a row of the list picks its grid row; anything else keeps the column or the row.
CatalogCell pointedCell(CatalogCell cell, int column, int row);
// The main screen until Esc, which ends the run.
[[noreturn]] void runMainScreen();

}  // namespace kv
