/*
 * Blocks the ending signals and later restores the saved mask, so dropping an inner hold leaves an
 * outer one in force.
 */
#include "platform/signal_hold.h"

#include "platform/signal_owner.h"

namespace pc {

SignalHold::SignalHold() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : signal_owner::endingSignals) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalHold::~SignalHold() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace pc
