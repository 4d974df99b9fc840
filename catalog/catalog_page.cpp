/*
 * Draws the catalog list and the lines below it straight to the screen. The column starts and the
 * width serve both drawing and listColumnAt, so a pointer position is matched against the same
 * places the text is written to.
 */
#include "catalog/catalog_page.h"

#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr int noticeRow = 24;
constexpr int noticeColumn = listColumnStarts[0];  // under the first list column
constexpr int noticeWidth = 20;
constexpr int hintRow = 25;
constexpr int firstHintColumn = 3;
constexpr int arrowsColumn = 62;
constexpr std::string_view arrowHints = " \x18  \x19  \x1a  \x1b  TAB ";

int listAttr() {
  return makeAttr(yellow, blue);
}

// Writes the description's own characters without padding, so a highlight is as wide as the text,
// and clearing the rest of the cell is left to drawListPage.
void writeCell(const CatalogGrid& grid, const CatalogCell& cell, int attribute) {
  printAt(firstListRow - 1 + cell.row, listColumnStarts[cell.column - 1],
          shownDescription(grid, cell), attribute);
}

}  // namespace

// The columns cover 3-25, 29-51 and 55-77; text column 27, for example, lies in a gap and gives
// none.
std::optional<int> listColumnAt(int textColumn) {
  for (int c = 1; c <= catalogColumns; ++c) {
    const int start = listColumnStarts[c - 1];
    if (textColumn >= start && textColumn < start + listColumnWidth) return c;
  }
  return std::nullopt;
}

std::string shownDescription(const CatalogGrid& grid, const CatalogCell& cell) {
  return grid.at(cell).description.substr(0, listColumnWidth);
}

void drawListPage(const CatalogGrid& grid, int page) {
  for (int row = 1; row <= catalogRows; ++row) {
    for (int column = 1; column <= catalogColumns; ++column) {
      // Blanked first, or a shorter description would leave the tail of the one shown there
      // before.
      printAt(firstListRow - 1 + row, listColumnStarts[column - 1],
              std::string(listColumnWidth, ' '), listAttr());
      writeCell(grid, {page, column, row}, listAttr());
    }
  }
}

void drawPlainCell(const CatalogGrid& grid, const CatalogCell& cell) {
  writeCell(grid, cell, listAttr());
}

void showListHighlight(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell) {
  printAt(noticeRow, noticeColumn, std::string(noticeWidth, ' '), listAttr());
  // The disk is asked on every call, so the notice follows files that come and go. An empty cell
  // is looked up too, under its name "NA".
  if (!pc::machine().files.exists(directoryFileName(header, grid, cell))) {
    printAt(noticeRow, noticeColumn, "Not Available", makeAttr(red, black));
    beep();
  }
  writeCell(grid, cell, makeAttr(black, white));
}

// Each text starts where the one before it ended. The hints together have to end before column 62,
// or the arrows overwrite them.
void drawSelectionKeyHints(std::initializer_list<SelectionKeyHint> hints) {
  int column = firstHintColumn;
  for (const SelectionKeyHint& hint : hints) {
    printAt(hintRow, column, hint.key, makeAttr(red, blue));
    column += static_cast<int>(hint.key.size());
    printAt(hintRow, column, hint.does, makeAttr(brightWhite, blue));
    column += static_cast<int>(hint.does.size());
  }
  printAt(hintRow, arrowsColumn, arrowHints, makeAttr(brightWhite, blue));
}

}  // namespace kv
