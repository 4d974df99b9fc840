#pragma once
// The month's update file of a catalog entry: its name from the date of update "mmyy", and the
// progress estimate shown while it and the old directory file are copied.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog.h"

namespace kv {

// The date field's text before the first date of a run is typed.
inline constexpr const char* updateDatePlaceholder = "mmyy";

// "." + the month letter (code 64 + the month value, 0-99) + the last two characters of the date.
// The month value is that of the leading digits of the first two characters, 0 when none.
std::string updateExtension(std::string_view updateDate);

// prefix + the cell's name + the extension; the catalog's suffix takes no part.
std::string updateFileName(const CatalogHeader& header, const CatalogGrid& grid,
                           const CatalogCell& cell, std::string_view extension);

// firstLineLength x linesRead / fileSize x 100: the share of the file read, estimated from the
// length of the update's first line.
double progressPercent(std::uint64_t firstLineLength, std::uint64_t linesRead,
                       std::uint64_t fileSize);

// The estimate as a whole number: rounded, halves to the even neighbour; estimates of 10000 or
// more (a first line far longer than the rest) are shown as 9999 so that they fit the field.
int progressShown(double percent);
// The shown value right-aligned in 4 characters, then " %".
std::string progressText(double percent);

inline constexpr const char* progressDone = " 100 %";

}  // namespace kv
