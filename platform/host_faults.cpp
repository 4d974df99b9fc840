#include "platform/host_faults.h"

#include <mutex>

namespace pc::hostfaults {

namespace {
struct FaultState {
  bool armed = false;
  long remaining = 0;
  int errorNumber = 0;
  bool persistent = false;
  bool fired = false;
  long seen = 0;
};
// Host calls may come from several threads at once (the search for marked lines reads ranges of
// a file in parallel): the count and the armed fault are shared under one lock.
std::mutex lock;
FaultState state;
long actionRemaining = 0;
void (*pendingAction)() = nullptr;
}  // namespace

void failAfter(long operations, int errorNumber, bool persistent) {
  const std::scoped_lock hold(lock);
  state = FaultState{true, operations, errorNumber, persistent, false, 0};
}

void clear() {
  const std::scoped_lock hold(lock);
  state = FaultState{};
  pendingAction = nullptr;
}

void actAfter(long operations, void (*action)()) {
  const std::scoped_lock hold(lock);
  actionRemaining = operations;
  pendingAction = action;
}

long operationsSeen() {
  const std::scoped_lock hold(lock);
  return state.seen;
}

bool fired() {
  const std::scoped_lock hold(lock);
  return state.fired;
}

bool armed() {
  const std::scoped_lock hold(lock);
  return state.armed || pendingAction != nullptr;
}

namespace {

// Counts one operation; the action due at it (taken, so it runs once), or null.
void (*countOperation())() {
  ++state.seen;
  if (pendingAction == nullptr || actionRemaining-- != 0) return nullptr;
  void (*const action)() = pendingAction;
  pendingAction = nullptr;
  return action;
}

int faultOfOperation() {
  if (!state.armed) return 0;
  if (state.fired) return state.persistent ? state.errorNumber : 0;
  if (state.remaining > 0) {
    --state.remaining;
    return 0;
  }
  state.fired = true;
  return state.errorNumber;
}

}  // namespace

int nextOperationFault() {
  void (*action)() = nullptr;
  {
    const std::scoped_lock hold(lock);
    action = countOperation();
  }
  // Outside the lock: the action may end the process or raise a signal whose handler makes host
  // calls of its own.
  if (action != nullptr) action();
  const std::scoped_lock hold(lock);
  return faultOfOperation();
}

}  // namespace pc::hostfaults
