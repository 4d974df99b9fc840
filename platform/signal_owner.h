#pragma once
// The one owner of the signals that end a program. Its handler puts the terminal back when a
// terminal is held, removes the scratch files when the end was asked for from outside (TERM,
// HUP, INT, QUIT, PIPE; after a crash nothing is touched), and then ends the program by the signal
// as its default action would. Everything the handler does is async-signal-safe.

#include <array>
#include <csignal>

namespace pc::signal_owner {

// PIPE too: a report read by a pipe whose reader is gone (`| head -1`) ends the run as an end
// asked for from outside, and takes its scratch files with it.
inline constexpr std::array<int, 5> endingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE};
inline constexpr std::array<int, 5> crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The signals that wait while any of the program's handlers runs: the ending and crash signals
// and the terminal's job-control and resize signals, so that one handler runs at a time.
sigset_t handlerMask();

// What the handler does for `signal` before the program ends by it: the terminal put back
// (when held), then the scratch files removed for an ending signal.
void runEndingSteps(int signal);
// Gives `signal` its default action, lets it through and raises it.
void raiseWithDefault(int signal);

// While the terminal is held, `restore` runs first on an ending signal or a crash; the crash
// signals are handled then too, on an alternate stack, so that a stack overflow still puts the
// terminal back. releaseTerminal() brings back what was there before.
void holdTerminal(void (*restore)());
void releaseTerminal();

// While one exists (a run without a terminal), the ending signals remove the scratch files and
// end the program. Nests with a held terminal: the handlers stay until both are gone.
class EndingCleanup {
 public:
  EndingCleanup();
  ~EndingCleanup();
  EndingCleanup(const EndingCleanup&) = delete;
  EndingCleanup& operator=(const EndingCleanup&) = delete;
};

}  // namespace pc::signal_owner
