/*
 * Prints text into the page area row by row, dropping what would pass its last cell, and pads a
 * whole page with blanks.
 */
#include "reader/page_area.h"

#include <algorithm>
#include <string>

#include "lib/screen/screen.h"

namespace kv {

namespace {

constexpr std::size_t width = pageColumns;
constexpr std::size_t areaCells = pageCells;

}  // namespace

void writeInPageArea(std::size_t cell, std::string_view text, int attribute) {
  while (!text.empty() && cell < areaCells) {
    // A run stops at the row's end: 10 bytes at cell 75 go 5 to row 3, columns 76-80, and 5 to row
    // 4.
    const std::size_t run = std::min(text.size(), width - cell % width);
    printAt(pageTopRow + static_cast<int>(cell / width), 1 + static_cast<int>(cell % width),
            text.substr(0, run), attribute);
    text.remove_prefix(run);
    cell += run;
  }
}

void writePageArea(std::string_view text, int attribute) {
  writeInPageArea(0, text, attribute);
  if (text.size() < areaCells)
    writeInPageArea(text.size(), std::string(areaCells - text.size(), ' '), attribute);
}

}  // namespace kv
