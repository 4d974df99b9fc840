#pragma once
// The browser's page area, rows 3-23: text runs on from column 80 to column 1 of the next row.
// A page never holds more than the area (reader/directory_paging.h); text beyond row 23 would not
// be written, so the status line, the legend and the screen's last row stay untouched.

#include <cstddef>
#include <string_view>

namespace kv {

// The area's geometry, for the screen writes here and for the paging (reader/directory_paging.h).
inline constexpr int pageTopRow = 3;
inline constexpr int PageLines = 21;
inline constexpr int pageColumns = 80;
inline constexpr int pageCells = PageLines * pageColumns;

// Writes text into the area from row 3, column 1, and blanks over the cells after it, so that no
// cell of the page before stays on screen when a page shows fewer cells (a page of 21 rows of 80
// bytes loses its line feeds, a short read leaves a page short).
void writePageArea(std::string_view text, int attribute);

// Writes text from cell index `cell` of the area (0 = row 3, column 1), wrapping as a page does.
void writeInPageArea(std::size_t cell, std::string_view text, int attribute);

}  // namespace kv
