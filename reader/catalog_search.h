#pragma once
// The search of the whole catalog for scripts: the directory file of every catalog entry, in
// catalog order, searched line by line for a text as the browser's search folds it. Needs no
// screen and writes no file; hits and problems go to the caller as they are found.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

struct CatalogHit {
  std::string_view description;  // of the entry, code page 437
  std::string_view fileName;     // the directory file's name as the catalog builds it
  std::uint64_t lineNumber;      // from 1
  std::string_view line;         // the line as the screen shows it, without its end
};

struct CatalogSearchResult {
  bool matched = false;
  bool failed = false;  // DIR.CAT missing or unreadable, a refused name, a read error
};

// needle: code page 437, not empty. `problem` gets one message per problem met, e.g.
// "RBBSNEW.DIR: file not found"; a missing directory file is a problem but no failure, and the
// search goes on after every problem with an entry.
CatalogSearchResult searchCatalog(std::string_view needle,
                                  const std::function<void(const CatalogHit&)>& hit,
                                  const std::function<void(const std::string&)>& problem);

}  // namespace kv
