#include "platform/signal_hold.h"

#include <initializer_list>

namespace pc {

SignalHold::SignalHold() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalHold::~SignalHold() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace pc
