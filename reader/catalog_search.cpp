/*
 * Walks the catalog entry by entry, opens each directory file and hands it to a visitor; the line
 * search is one such visitor. The search folds its text once, runs MatchingLines over each file
 * and passes every matching line straight to the caller. Problems go to the sink as text, while
 * the result keeps only whether a line matched and whether the walk failed.
 */
#include "reader/catalog_search.h"

#include "catalog/catalog.h"
#include "lib/frame/error_report.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "platform/shown_name.h"
#include "reader/cp437_upper.h"
#include "reader/entry_line_fields.h"
#include "reader/matching_lines.h"

namespace kv {

namespace {

std::string errorText(const pc::RunTimeError& error) {
  return "error " + std::to_string(error.code) + ", " + errorDefinition(error.code);
}

}  // namespace

CatalogSearchResult visitEntryFiles(const std::function<void(const EntryFile&)>& visit,
                                    const ProblemSink& problem) {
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
  return visitEntryFiles(header, grid, visit, problem);
}

CatalogSearchResult visitEntryFiles(const CatalogHeader& header, const CatalogGrid& grid,
                                    const std::function<void(const EntryFile&)>& visit,
                                    const ProblemSink& problem) {
  auto& files = pc::machine().files;
  CatalogSearchResult result;
  int entries = 0, read = 0;
  forEachEntry(grid, [&](const CatalogCell& cell, const CatalogEntry& entry) {
    ++entries;
    // Built before the try so that the handler has a name to report when directoryFileName throws.
    std::string name = header.prefix + entry.name + header.suffix;
    try {
      name = directoryFileName(header, grid, cell);
      if (!files.exists(name)) {
        problem(pc::shownName(name) + ": file not found");
        // Leaves only this entry's call, so the walk goes on, and a missing file does not set
        // failed.
        return;
      }
      const auto file = files.openBinary(name);
      visit({cell, entry.description, name, *file});
      // Reached only when visit returns; a visit that throws leaves its file uncounted and sets
      // failed below.
      ++read;
    } catch (const pc::RunTimeError& error) {
      problem(pc::shownName(name) + ": " + errorText(error));
      result.failed = true;
    }
  });
  // Missing files become a failure only when nothing was read: 5 entries with 5 missing fail, with
  // 4 missing they do not. An empty catalog is no failure, and a failure already reported gets no
  // second message.
  if (entries > 0 && read == 0 && !result.failed) {
    problem("not one directory file of the catalog could be read");
    result.failed = true;
  }
  return result;
}

MatchingLines::StartTest datedOnOrAfter(const std::optional<ListDate>& since) {
  if (!since) return {};
  // The date is copied into the test, which may outlive the caller's optional. A line without a
  // date does not pass.
  return [since = *since](std::string_view line) {
    const auto date = entryLineDate(line);
    return date && *date >= since;
  };
}

CatalogSearchResult searchCatalog(const CatalogQuery& query,
                                  const std::function<void(const CatalogHit&)>& hit,
                                  const ProblemSink& problem) {
  const std::string folded = toUpperCp437(query.text);
  const MatchingLines::StartTest dated = datedOnOrAfter(query.since);
  bool matched = false;
  CatalogSearchResult result = visitEntryFiles(
      [&](const EntryFile& entry) {
        MatchingLines(entry.file, folded, dated)
            .scan([&](std::uint64_t number, std::string_view line) {
              matched = true;
              hit({entry.description, entry.fileName, number, line});
            });
      },
      problem);
  // The walk knows nothing of matches, so the flag set by the inner callback is put in here.
  result.matched = matched;
  return result;
}

}  // namespace kv
