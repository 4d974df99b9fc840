#pragma once
// The splitter's main body: settings, form, the split and its report, through to the closing
// path. Runs after the shared start-up sequence; never returns.

namespace vindar {

[[noreturn]] void runSplitter();

}  // namespace vindar
