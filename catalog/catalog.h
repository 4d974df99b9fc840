#pragma once
// The catalog file DIR.CAT: a header (prefix, suffix) and up to 108 entries (name, description)
// laid out over 2 pages of 3 columns of 18 rows. Shared by the reader and the merger.

#include <array>
#include <string>
#include <string_view>

namespace kv {

inline constexpr int catalogPages = 2;
inline constexpr int catalogColumns = 3;
inline constexpr int catalogRows = 18;
inline constexpr int catalogCells = catalogPages * catalogColumns * catalogRows;  // 108
inline constexpr std::size_t descriptionLength = 33;                              // kept of each

inline constexpr const char* catalogFileName = "DIR.CAT";
inline constexpr const char* emptyName = "NA";
inline constexpr const char* emptyDescription = "..";

struct CatalogHeader {
  std::string prefix;
  std::string suffix;
};

struct CatalogEntry {
  std::string name = emptyName;
  std::string description = emptyDescription;
  // A cell holds an entry unless its description is the empty one: what the list shows as ".."
  // is no entry, whatever the name.
  bool isEntry() const { return description != emptyDescription; }
};

// A cell of the grid: page 1-2, column 1-3, row 1-18.
struct CatalogCell {
  int page = 1;
  int column = 1;
  int row = 1;
  bool operator==(const CatalogCell&) const = default;
};

struct CatalogGrid {
  std::array<CatalogEntry, catalogCells> cells;
  CatalogEntry& at(const CatalogCell& cell);
  const CatalogEntry& at(const CatalogCell& cell) const;
};

// The next cell in fill order: down the rows, then the next column, then the next page. After the
// last cell of page 2 the page becomes 3, which lies outside the grid.
void advanceCell(CatalogCell& cell);

// Calls visit(cell, entry) for every cell of the grid in fill order, empty ones too.
template <typename Visit>
void forEachCell(const CatalogGrid& grid, Visit visit) {
  for (CatalogCell cell; cell.page <= catalogPages; advanceCell(cell)) visit(cell, grid.at(cell));
}

// Calls visit(cell, entry) for the cells that hold an entry (CatalogEntry::isEntry), in fill
// order.
template <typename Visit>
void forEachEntry(const CatalogGrid& grid, Visit visit) {
  forEachCell(grid, [&](const CatalogCell& cell, const CatalogEntry& entry) {
    if (entry.isEntry()) visit(cell, entry);
  });
}

// Every cell back to the description ".." and the name "NA".
void clearCatalog(CatalogGrid& grid);

// Reads DIR.CAT from the current directory. When it is missing, writes the message at row 12,
// sounds the bell, waits 2 seconds and ends the program (pc::ProgramEnd) without the closing
// notice. A field read at the end of the file raises run-time error 62 (input past end).
void loadCatalog(CatalogHeader& header, CatalogGrid& grid);

// prefix + the cell's name + tail, nothing inserted. The catalog comes from outside, so the
// name is confined (pc::confinedName): one that climbs out of the current folder with ".." or
// starts at a root without a drive letter raises 76, path not found, before any file is touched.
std::string entryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                          const CatalogCell& cell, std::string_view tail);

// The cell's directory file: entryFileName with the suffix as the tail.
std::string directoryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                              const CatalogCell& cell);

// True when page 1 is full, that is its last cell holds an entry (CatalogEntry::isEntry).
bool hasSecondPage(const CatalogGrid& grid);

}  // namespace kv
