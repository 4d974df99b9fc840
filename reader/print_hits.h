#pragma once
// P in the hit list: the hits as FILE:N:LINE lines, the line's code page 437 bytes as they stand
// with CR LF, sent to PRN as the browser's print sends a file (one job, then a form feed).

#include "reader/catalog_hits.h"
#include "reader/hit_line_reader.h"

namespace kv {

void printHits(const CatalogHeader& header, const CatalogGrid& grid, const CatalogHits& hits,
               HitLineReader& lines);

}  // namespace kv
