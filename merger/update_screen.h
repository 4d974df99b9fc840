#pragma once
// The merger's update screen: the date of update and the confirmation, then the merge of the
// highlighted entry or, in the automatic mode, of every cell of the catalog in turn. Returns to
// the main screen, which the caller draws anew.

#include <string>

#include "catalog/catalog_selection.h"

namespace kv {

// The date typed is kept in updateDate ("mmyy" until the first one); autoMode merges every cell.
void runUpdateScreen(const CatalogSelection& selection, std::string& updateDate, bool autoMode);

}  // namespace kv
