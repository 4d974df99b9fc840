#pragma once
// A page of the catalog on the main screen of the reader and the merger: where its three columns
// of descriptions stand, how a cell is drawn plain or highlighted, and the "Not Available" notice
// below the list when the highlighted entry's directory file is missing.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/catalog.h"

namespace kv {

// Three columns of 23 characters at text columns 3, 29 and 55; grid row r on screen row 5 + r.
inline constexpr int listColumnStarts[catalogColumns] = {3, 29, 55};
inline constexpr int listColumnWidth = 23;  // characters of a description shown
inline constexpr int firstListRow = 6;      // screen row of grid row 1
inline constexpr int lastListRow = firstListRow + catalogRows - 1;

// The list column (1-3) a text column falls in, none between the columns and beside them.
std::optional<int> listColumnAt(int textColumn);

// The cell's description as the list shows it: its first 23 characters.
std::string shownDescription(const CatalogGrid& grid, const CatalogCell& cell);

// The page: every cell blanked to the column width, then its description, in the list colours.
void drawListPage(const CatalogGrid& grid, int page);

// The cell's description in the list colours, as it stands when not highlighted.
void drawPlainCell(const CatalogGrid& grid, const CatalogCell& cell);

// Clears the notice row (24), says "Not Available" there with a beep when the cell's directory
// file is missing, then draws the cell highlighted.
void showListHighlight(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell);

// A key of the hint row (row 25): the key's name in red, then what it does in bright white.
struct SelectionKeyHint {
  std::string_view key;
  std::string_view does;
};

// The hint row from column 3, one hint after the other, then the arrows and TAB at column 62.
void drawSelectionKeyHints(std::initializer_list<SelectionKeyHint> hints);

}  // namespace kv
