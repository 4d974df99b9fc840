#pragma once
// What the split engine tells a run without a screen: each pass as it ends, and the run-time
// error that stopped a pass. Without an observer the engine shows the error report instead.

#include <cstdint>
#include <string_view>

#include "lib/frame/error_trap.h"

namespace vindar {

class SplitObserver {
 public:
  virtual ~SplitObserver() = default;
  // A pass over `master` has ended, normally or after an error, having stored `records`.
  virtual void passEnded(std::string_view master, std::uint64_t records) = 0;
  // A run-time error stopped the pass; the end-of-pass steps and the chain follow.
  virtual void passFailed(const kv::TrappedError& error) = 0;
};

}  // namespace vindar
