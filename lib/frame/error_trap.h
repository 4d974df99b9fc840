#pragma once
// The error trap: the top-level handler that turns whatever ended the main body into an error
// code and address for the report.

#include <functional>

#include "lib/input/mouse.h"

namespace kv {

struct TrappedError {
  int code;     // 0: the body ended normally
  int address;  // where the error arose; only shown
};

// Called inside a catch block: the code and address of the exception being handled. A
// pc::RunTimeError keeps its own; std::bad_alloc is 7 "out of memory"; any other
// std::exception is 51 "internal error" at address 0. Anything else (pc::ProgramEnd) is rethrown.
TrappedError caughtError();

// The reader's and the merger's run: the main body under the error trap, then finishProgram
// with the trapped error (0 after a normal end). Never returns.
[[noreturn]] void runTrapped(const std::function<void()>& mainBody, Mouse& mouse);

}  // namespace kv
