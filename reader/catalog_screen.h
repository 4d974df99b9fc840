#pragma once
// The reader's main screen: the catalog as a page of three columns of 18 descriptions, a highlight
// moved by the arrow keys, Tab and the mouse pointer, Enter to open the browser, F1 for help and
// Esc to end the run.

#include <string>

#include "catalog/catalog.h"

namespace kv {

extern CatalogCell highlightCell;
extern CatalogCell previousCell;
extern int pointerColumn, pointerRow;  // last pointer position seen, in text columns and rows

// One input of the screen's key loop: a key string, or a pointer move that moved the highlight.
struct SelectionInput {
  std::string key;
  bool pointerMoved = false;
};

void drawCatalogScreen();
void drawCatalogList();
void showSelection();

// Polls the keyboard and the mouse until there is an input.
SelectionInput nextSelectionInput();
// Acts on one input; Esc ends the run and does not return.
void actOnSelection(const SelectionInput& input);
[[noreturn]] void runCatalogScreen();

}  // namespace kv
