#pragma once
// The catalog merger BOLTEX.

#include "lib/input/mouse.h"

namespace kv {

// The program's main body: the start-up sequence, then the merger under the error trap. Never
// returns; the run ends through finishProgram.
[[noreturn]] void runMerger();

// After start-up: the help pages, the catalog, then the catalog screen.
[[noreturn]] void startMerger(Mouse& mouse);

}  // namespace kv
