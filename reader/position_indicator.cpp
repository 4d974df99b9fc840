/*
 * Turns a file offset into a short percentage text and prints it on the screen's first row.
 */
#include "reader/position_indicator.h"

#include <cmath>
#include <cstdio>

#include "lib/screen/screen.h"

namespace kv {

namespace {

constexpr int indicatorRow = 1;
constexpr int indicatorColumn = 73;

}  // namespace

std::string positionText(std::int64_t offset, std::int64_t pageBytes, std::int64_t fileLength) {
  // Fewer than 5 bytes left after the page count as the end; an empty file returns here too,
  // before the division by its length.
  if (offset + pageBytes + 5 > fileLength) return " 100% ";
  // offset / length * 100 + 0.5, then written as a whole number rounded to the nearest.
  const double value = static_cast<double>(offset) / static_cast<double>(fileLength) * 100 + 0.5;
  char text[16];
  // Offset 500 of 1000 gives 50.5, and the floor of 51.0 writes "  51% ", as wide as the 100%
  // text.
  std::snprintf(text, sizeof text, "%4lld%% ", static_cast<long long>(std::floor(value + 0.5)));
  return text;
}

void showPosition(std::int64_t offset, std::int64_t pageBytes, std::int64_t fileLength,
                  bool bright) {
  printAt(indicatorRow, indicatorColumn, positionText(offset, pageBytes, fileLength),
          makeAttr(bright ? brightWhite : white, blue));
}

}  // namespace kv
