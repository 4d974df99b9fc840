#pragma once
// The part of a run shared by every way of starting a program: the body runs on a machine over
// the given back end, and what ended it becomes an exit status and, for a failed run, the line
// for standard error. The machine (and with it the back end, which restores a terminal) is gone
// before runOnBackend returns, so the line is written after the terminal is restored.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/machine.h"

namespace kv {

struct RunResult {
  int status = 0;
  std::string message;  // "" when nothing goes to standard error
};

// `makeBackend` is called inside: a back end that cannot start is an internal error too.
RunResult runOnBackend(const std::function<std::unique_ptr<pc::Backend>()>& makeBackend,
                       pc::MachineOptions options, const std::function<void()>& body);

// Writes "<program>: <message>" to standard error when there is a message; returns the status.
int reportEnd(std::string_view program, const RunResult& result);

}  // namespace kv
