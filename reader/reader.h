#pragma once
// The catalog reader KATUL.

namespace kv {

// The program's main body: the start-up sequence, then the reader under the error trap. Never
// returns; the run ends through finishProgram.
[[noreturn]] void runReader();

// After start-up: the processor class and scroll pause, the help pages, the mouse, the catalog,
// then the selection screen.
[[noreturn]] void startReader();

}  // namespace kv
