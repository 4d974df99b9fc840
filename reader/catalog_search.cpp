#include "reader/catalog_search.h"

#include "catalog/catalog.h"
#include "lib/frame/error_report.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "platform/shown_name.h"
#include "reader/cp437_upper.h"
#include "reader/matching_lines.h"

namespace kv {

namespace {

std::string errorText(const pc::RunTimeError& error) {
  return "error " + std::to_string(error.code) + ", " + errorDefinition(error.code);
}

}  // namespace

CatalogSearchResult searchCatalog(std::string_view needle,
                                  const std::function<void(const CatalogHit&)>& hit,
                                  const std::function<void(const std::string&)>& problem) {
  auto& files = pc::machine().files;
  CatalogSearchResult result;
  CatalogHeader header;
  CatalogGrid grid;
  try {
    if (!files.exists(catalogFileName)) {
      problem(std::string("cannot find ") + catalogFileName);
      result.failed = true;
      return result;
    }
    loadCatalog(header, grid);
  } catch (const pc::RunTimeError& error) {
    problem(std::string(catalogFileName) + ": " + errorText(error));
    result.failed = true;
    return result;
  }
  const std::string folded = toUpperCp437(needle);
  const CatalogEntry emptyCell;
  for (CatalogCell cell; cell.page <= catalogPages; advanceCell(cell)) {
    const CatalogEntry& entry = grid.at(cell);
    if (entry.name == emptyCell.name && entry.description == emptyCell.description) continue;
    std::string name = header.prefix + entry.name + header.suffix;
    try {
      name = directoryFileName(header, grid, cell);
      if (!files.exists(name)) {
        problem(pc::shownName(name) + ": file not found");
        continue;
      }
      const auto file = files.openBinary(name);
      MatchingLines(*file, folded).scan([&](std::uint64_t number, std::string_view line) {
        result.matched = true;
        hit({entry.description, name, number, line});
      });
    } catch (const pc::RunTimeError& error) {
      problem(pc::shownName(name) + ": " + errorText(error));
      result.failed = true;
    }
  }
  return result;
}

}  // namespace kv
