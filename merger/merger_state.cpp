#include "merger/merger_state.h"

#include "merger/update_file.h"

namespace kv::merger {

CatalogHeader catalogHeader;
CatalogGrid catalogGrid;
CatalogCell highlightCell;
CatalogCell previousCell;
CatalogCell autoCell;
bool autoMode = false;
std::string updateDate = updateDatePlaceholder;
int pointerColumn = 0, pointerRow = 0;

}  // namespace kv::merger
