#pragma once
// The file names that stand on more than one entry line of the catalog's directory files,
// compared without regard to case: each name (as on its first line) with all its places, names in
// the order of their first appearance, places in catalog and line order.
//
// Memory grows with the distinct names only: a first walk counts the names; then the places of a
// group of names, together at most groupBytes of lines, are gathered in one walk over the files and
// written out, group after group. A name whose places take more than that is a group of its own,
// written as its places are met.

#include <cstddef>

#include "reader/catalog_search.h"
#include "reader/search_output.h"

namespace kv {

inline constexpr std::size_t duplicateGroupBytes = 16 << 20;

// matched when some name stands more than once.
CatalogSearchResult findDuplicateNames(HitWriter& writer, const ProblemSink& problem,
                                       std::size_t groupBytes = duplicateGroupBytes);

}  // namespace kv
