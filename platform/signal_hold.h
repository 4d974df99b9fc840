#pragma once
// While one exists, TERM, HUP, INT, QUIT and PIPE wait: a step that must not be cut in two (the
// swap of a split) runs to its end, and the signal then takes its usual course (the program ends by
// it, its scratch files removed) when the hold is dropped.

#include <signal.h>

namespace pc {

class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace pc
