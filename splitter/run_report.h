#pragma once
// The end of a split run: the elapsed seconds, a bell and a wait for a key, then the closing path.

#include <cstdint>

namespace kv {

// The time of day in whole seconds, as the run's start and end are taken.
std::int32_t wholeSecondsNow();

// The final lines under the counters and the wait for a key; then the closing path.
[[noreturn]] void showRunReport(std::int32_t startSeconds);

}  // namespace kv
