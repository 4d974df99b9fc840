#pragma once
// The position indicator at row 1, column 73 of the browser: " 100% " near the end of the file,
// otherwise the offset as a percentage of the length in four columns and "% ". The search shows
// its progress the same way.

#include <cstdint>
#include <string>

namespace kv {

std::string positionText(std::int64_t offset, std::int64_t pageBytes, std::int64_t fileLength);

// Writes the indicator in 7 on 1, or in 15 on 1 when bright.
void showPosition(std::int64_t offset, std::int64_t pageBytes, std::int64_t fileLength,
                  bool bright);

}  // namespace kv
