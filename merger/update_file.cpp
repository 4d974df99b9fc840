/*
 * Derives the update file's extension and name from the typed date, and the progress percentage
 * and its text from line counts.
 */
#include "merger/update_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/screen/screen.h"

namespace kv {

namespace {
constexpr int monthLetterBase = 64;
constexpr double largestShown = 9999;
}  // namespace

std::string updateExtension(std::string_view updateDate) {
  int month = 0;
  for (std::size_t i = 0; i < 2 && i < updateDate.size(); ++i) {
    if (updateDate[i] < '0' || updateDate[i] > '9') break;
    month = month * 10 + (updateDate[i] - '0');
  }
  std::string extension = ".";
  // For "0395" the month is 3 and 64 + 3 gives 'C', so the extension becomes ".C95".
  extension += static_cast<char>(monthLetterBase + month);
  // A date shorter than two characters is appended whole, which keeps the start position from
  // wrapping below zero.
  extension += updateDate.substr(updateDate.size() < 2 ? 0 : updateDate.size() - 2);
  return extension;
}

std::string updateFileName(const CatalogHeader& header, const CatalogGrid& grid,
                           const CatalogCell& cell, std::string_view extension) {
  return entryFileName(header, grid, cell, extension);
}

double progressPercent(std::uint64_t firstLineLength, std::uint64_t linesRead,
                       std::uint64_t fileSize) {
  return static_cast<double>(firstLineLength) * static_cast<double>(linesRead) /
         static_cast<double>(fileSize) * 100;
}

int progressShown(double percent) {
  // Zero lines of an empty file give 0 / 0; NaN has no whole-number value, so it is shown as 0.
  if (std::isnan(percent)) return 0;
  return roundHalfEven(std::min(percent, largestShown));
}

std::string progressText(double percent) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d %%", progressShown(percent));
  return text;
}

}  // namespace kv
