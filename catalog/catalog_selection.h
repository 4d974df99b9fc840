#pragma once
// The catalog screen's selection, one for the reader and one for the merger: the catalog, the
// highlighted cell, the cell highlighted before the last input and the pointer's last text
// position. Its input step reads the keyboard and the mouse until there is a key, or a pointer
// move that picks another cell; the few places where the two programs differ are its rules.

#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_page.h"
#include "lib/input/mouse.h"

namespace kv {

struct SelectionRules {
  // The reader's rows 24 and 25 pick grid row 18, as row 23 does; in the merger a row outside the
  // list keeps the grid row.
  bool pointerRowsKeptToList = false;
  // The merger takes a key before it polls the mouse; the reader polls it in the same pass, and a
  // pointer move that picks another cell takes the place of the key read.
  bool keyBeforeMouse = false;
  // The merger sets the mouse up again with every page and puts the pointer back to column 4,
  // row 6; the reader sets it up once for the run and keeps the pointer where it was.
  bool mouseSetUpWithEveryPage = false;
};

// One input of the screen: a key string (a button stands for its key: left Enter, right Esc,
// middle or both F1), or a pointer move that moved the highlight.
struct SelectionInput {
  std::string key;
  bool pointerMoved = false;
};

inline constexpr int pointerHomeColumn = 4;  // with firstListRow: the pointer's first place

class CatalogSelection {
 public:
  CatalogSelection(SelectionRules rules, Mouse& mouse) : rules_(rules), mouse_(&mouse) {}

  // The run's mouse, which the selection reads.
  Mouse& mouse() const { return *mouse_; }

  // Reads DIR.CAT (loadCatalog: a missing one ends the run) and highlights the first cell.
  void load();
  // The page of the highlighted cell, then the pointer by the rules.
  void drawCatalogList();
  // The highlight with the "Not Available" notice; it becomes the previous cell.
  void showSelection();
  // The previous cell drawn plain again, before an input is acted on.
  void dropHighlight() const;
  // Tab and the arrow keys move the highlight, drawing the page again when it turns; false for
  // any other key.
  bool moveHighlight(const std::string& key);
  // Polls the keyboard and the mouse until there is an input.
  SelectionInput nextInput();
  // The pointer at a text position picks a cell of the page shown: columns 3-25, 29-51 and 55-77
  // pick list column 1-3 (any other keeps the column), a list row its grid row (other rows by the
  // rules). True when the highlight moved.
  bool pointAt(int column, int row);

  CatalogHeader header;
  CatalogGrid grid;
  CatalogCell highlightCell;
  CatalogCell previousCell;
  int pointerColumn = pointerHomeColumn;
  int pointerRow = firstListRow;

 private:
  void setUpMouseForPage();

  SelectionRules rules_;
  Mouse* mouse_;
};

}  // namespace kv
