#include "reader/reader_state.h"

namespace kv {

CatalogHeader catalogHeader;
CatalogGrid catalogGrid;
int browserTitleColumn = 0;

}  // namespace kv
