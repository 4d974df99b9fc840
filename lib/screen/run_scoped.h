#pragma once
// State a library keeps for the length of one run (the window stack, the insert mode, the help
// pages): the run, or a test, creates it with the machine, and the library's code reaches it
// through current(). Each run starts from a new one, so nothing carries over from the last.

#include <cstdlib>

namespace kv {

template <class State>
class RunScoped {
 public:
  RunScoped() : previous_(installed_) { installed_ = &state_; }
  ~RunScoped() { installed_ = previous_; }
  RunScoped(const RunScoped&) = delete;
  RunScoped& operator=(const RunScoped&) = delete;

  // The state of the run under way; there must be one.
  static State& current() {
    if (installed_ == nullptr) std::abort();
    return *installed_;
  }

 private:
  State state_{};
  State* previous_;
  static inline State* installed_ = nullptr;
};

}  // namespace kv
