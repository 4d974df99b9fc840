/*
 * Cuts fields from a line by fixed columns, the name being given only when the date test passes.
 */
#include "reader/entry_line_fields.h"

namespace kv {

namespace {

constexpr std::size_t nameWidth = 13;
constexpr std::size_t dateColumn = 24;  // from 1
constexpr std::size_t dateWidth = 8;

}  // namespace

std::optional<ListDate> entryLineDate(std::string_view line) {
  // At least 23 + 8 = 31 characters are needed; this is tested first, so line[0] exists when it is
  // read.
  if (line.size() < dateColumn - 1 + dateWidth || line[0] == ' ') return std::nullopt;
  return parseListDate(line.substr(dateColumn - 1, dateWidth));
}

std::string_view nameColumns(std::string_view line) {
  if (line.empty() || line[0] == ' ') return {};
  const std::string_view name = line.substr(0, nameWidth);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::string_view entryLineName(std::string_view line) {
  return entryLineDate(line) ? nameColumns(line) : std::string_view();
}

}  // namespace kv
