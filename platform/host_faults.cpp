#include "platform/host_faults.h"

#include <atomic>

namespace pc::hostfaults {

namespace {
struct FaultState {
  bool armed = false;
  long remaining = 0;
  int errorNumber = 0;
  bool persistent = false;
  bool fired = false;
};
FaultState state;
std::atomic<long> seen = 0;
long actionRemaining = 0;
void (*pendingAction)() = nullptr;
}  // namespace

void failAfter(long operations, int errorNumber, bool persistent) {
  state = FaultState{true, operations, errorNumber, persistent, false};
  seen = 0;
}

void clear() {
  state = FaultState{};
  seen = 0;
  pendingAction = nullptr;
}

void actAfter(long operations, void (*action)()) {
  actionRemaining = operations;
  pendingAction = action;
}

long operationsSeen() {
  return seen;
}

bool fired() {
  return state.fired;
}

bool armed() {
  return state.armed || pendingAction != nullptr;
}

int nextOperationFault() {
  seen.fetch_add(1, std::memory_order_relaxed);
  if (pendingAction != nullptr && actionRemaining-- == 0) {
    void (*const action)() = pendingAction;
    pendingAction = nullptr;
    action();
  }
  if (!state.armed) return 0;
  if (state.fired) return state.persistent ? state.errorNumber : 0;
  if (state.remaining > 0) {
    --state.remaining;
    return 0;
  }
  state.fired = true;
  return state.errorNumber;
}

}  // namespace pc::hostfaults
