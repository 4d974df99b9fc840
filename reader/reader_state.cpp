#include "reader/reader_state.h"

namespace kv {

CatalogHeader catalogHeader;
CatalogGrid catalogGrid;
int titleColumn = 0;

}  // namespace kv
