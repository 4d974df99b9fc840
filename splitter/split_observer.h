#pragma once
// What the split engine tells a run without a screen: each pass as it ends, each run-time error
// that would show the error report, and a missing master that ended the chain. Without an observer
// the engine shows the report.

#include <cstdint>
#include <string_view>

#include "lib/frame/error_trap.h"

namespace kv {

class SplitObserver {
 public:
  virtual ~SplitObserver() = default;
  // A pass over `master` has ended, normally or after an error, having stored `records`.
  virtual void passEnded(std::string_view master, std::uint64_t records) = 0;
  // A run-time error stopped a pass (the end-of-pass steps and the chain follow) or the putting
  // in place of the new set.
  virtual void failed(const TrappedError& error) = 0;
  // The chain was followed to `master`, which is missing: the passes ended there.
  virtual void chainMasterMissing(std::string_view master) = 0;
};

}  // namespace kv
