#pragma once
// The splitter's main body: settings, form, the split and its report, through to the closing
// path. Runs after the shared start-up sequence; never returns.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "splitter/split_observer.h"
#include "splitter/splitter_settings.h"

namespace kv {

[[noreturn]] void runSplitter();

// What the program run keeps from one F10 to the next (after "path not found").
struct RunState {
  int highestUsed = 0;   // open files shown in the bottom border
  int subFileLimit = 0;  // 0 until the environment check has run: once per program run
};

struct SplitDone {
  std::int32_t startSeconds;          // when the passes started
  std::vector<std::string> subFiles;  // put in place, in the order first needed; none after an
                                      // error report
};

// Everything F10 starts once the settings are saved: the run's preparation, the environment
// check and the passes, told to `observer` when there is one. Nothing of the earlier sub-files
// changes before the passes have ended well. None when the check refused the run, after its
// messages.
std::optional<SplitDone> splitSavedSettings(const SplitterSettings& settings, RunState& run,
                                            SplitObserver* observer);

}  // namespace kv
