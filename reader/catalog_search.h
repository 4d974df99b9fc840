#pragma once
// The search of the whole catalog for scripts: the directory file of every catalog entry, in
// catalog order, searched line by line for a text as the browser's search folds it, and for entry
// lines dated on or after a day. Needs no screen and writes no file; hits and problems go to the
// caller as they are found.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "platform/dos_files.h"
#include "reader/list_date.h"
#include "reader/matching_lines.h"

namespace kv {

struct CatalogHit {
  std::string_view description;  // of the entry, code page 437
  std::string_view fileName;     // the directory file's name as the catalog builds it
  std::uint64_t lineNumber;      // from 1
  std::string_view line;         // the line as the screen shows it, without its end
};

struct CatalogSearchResult {
  bool matched = false;
  // DIR.CAT missing or unreadable, a refused name, a read error, or not one entry's directory
  // file read.
  bool failed = false;
};

using ProblemSink = std::function<void(const std::string&)>;

// One entry's directory file, open for reading.
struct EntryFile {
  CatalogCell cell;
  std::string_view description;
  std::string_view fileName;
  pc::BinaryInput& file;
};

// Calls `visit` with the directory file of each catalog entry (CatalogEntry::isEntry), in
// catalog order. `problem` gets
// one message per problem met, e.g. "RBBSNEW.DIR: file not found"; a missing directory file is a
// problem but no failure, unless not one entry's file could be read. The walk goes on after
// every problem with an entry; a run-time error raised by `visit` is such a problem.
CatalogSearchResult visitEntryFiles(const std::function<void(const EntryFile&)>& visit,
                                    const ProblemSink& problem);
// The same walk over a catalog already read.
CatalogSearchResult visitEntryFiles(const CatalogHeader& header, const CatalogGrid& grid,
                                    const std::function<void(const EntryFile&)>& visit,
                                    const ProblemSink& problem);

struct CatalogQuery {
  std::string text;               // code page 437; empty: every line
  std::optional<ListDate> since;  // only entry lines dated on or after it
};

// The start test of the query's date: entry lines dated on or after it; none without a date.
MatchingLines::StartTest datedOnOrAfter(const std::optional<ListDate>& since);

// The lines that answer the query; matched when there was one.
CatalogSearchResult searchCatalog(const CatalogQuery& query,
                                  const std::function<void(const CatalogHit&)>& hit,
                                  const ProblemSink& problem);

}  // namespace kv
