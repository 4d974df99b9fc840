#pragma once
// Whether a directory file already holds a month's update: a merge puts the update's lines, each
// ended by CR LF, in front of the old lines, so a file that a merge of this update wrote begins
// with exactly those bytes. An unattended run uses this so that an update applied twice does not
// stand twice in the file.

#include <string_view>

#include "catalog/catalog.h"

namespace kv {

// True when the cell's directory file begins, byte for byte, with every line of its update file
// (from `extension`) as a merge writes them: in order, each with CR LF, also the last one and
// those that stand before the update's first printable line. False when either file is missing
// or the update holds no line (such an update is never merged). Both files are read in pieces,
// so memory stays flat whatever their size or the length of their lines; no file is changed.
bool alreadyMerged(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
                   std::string_view extension);

}  // namespace kv
