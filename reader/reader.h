#pragma once
// The catalog reader KATUL.

#include "catalog/catalog_selection.h"

namespace kv {

// The program's main body: the start-up sequence, then the reader under the error trap. Never
// returns; the run ends through finishProgram.
[[noreturn]] void runReader();
// The same with the caller's selection and its mouse, which the run starts from and leaves as
// it ended.
[[noreturn]] void runReaderWith(CatalogSelection& selection);

// After start-up: the processor class and scroll pause, the help pages, the mouse, the catalog,
// then the selection screen.
[[noreturn]] void startReader(CatalogSelection& selection);

}  // namespace kv
