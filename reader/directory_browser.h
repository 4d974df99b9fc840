#pragma once
// The directory browser, entered from the selection screen on a catalog cell: it shows that cell's
// directory file and returns when the caller leaves it with Esc or the right button. The selection
// screen then redraws itself completely.

#include <cstdint>
#include <string>

#include "catalog/catalog.h"
#include "lib/input/mouse.h"

namespace kv {

void openDirectoryView(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, Mouse& mouse);

// Where the browser opens for a hit of the catalog search: the page that begins with the line at
// lineOffset (within the last page: that page, as End shows it), with `match` written over the
// line from `column` (of the shown line, from 0) in 0 on 15 until the next key.
struct BrowserStart {
  std::int64_t lineOffset = 0;
  std::size_t column = 0;
  std::string match;
};
void openDirectoryView(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, Mouse& mouse, const BrowserStart& start);

}  // namespace kv
