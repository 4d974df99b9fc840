/*
 * Routes ending and crash signals through one handler, which runs the ending steps and then raises
 * the signal again with its default action. Ending signals are taken while a terminal is held or
 * an EndingCleanup exists, crash signals only while a terminal is held. The actions found at the
 * time are saved and given back afterwards.
 */
#include "platform/signal_owner.h"

#include <atomic>
#include <cstring>

#include "platform/scratch_files.h"

namespace pc::signal_owner {

namespace {

std::atomic<void (*)()> terminalRestore{nullptr};
struct sigaction previousEnding[endingSignals.size()];
struct sigaction previousCrash[crashSignals.size()];
int endingUsers = 0;  // a held terminal and each EndingCleanup
bool terminalHeld = false;
// An alternate stack, so a stack overflow still reaches the crash handler.
alignas(16) char alternateStack[64 * 1024];
bool ownAlternateStack = false;

void onSignal(int signal) {
  runEndingSteps(signal);
  raiseWithDefault(signal);
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  action.sa_mask = handlerMask();
  action.sa_flags = handler == SIG_DFL ? 0 : SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

template <std::size_t n>
void take(const std::array<int, n>& signals, struct sigaction (&previous)[n]) {
  for (std::size_t i = 0; i < n; ++i) {
    sigaction(signals[i], nullptr, &previous[i]);
    install(signals[i], onSignal);
  }
}

template <std::size_t n>
void giveBack(const std::array<int, n>& signals, const struct sigaction (&previous)[n]) {
  for (std::size_t i = 0; i < n; ++i) sigaction(signals[i], &previous[i], nullptr);
}

// Only the first user installs the handlers and only the last gives them back. Taking them twice
// would save onSignal itself as the previous action.
void addEndingUser() {
  if (endingUsers++ == 0) take(endingSignals, previousEnding);
}

void dropEndingUser() {
  if (--endingUsers == 0) giveBack(endingSignals, previousEnding);
}

}  // namespace

sigset_t handlerMask() {
  sigset_t mask;
  sigemptyset(&mask);
  for (const int signal : endingSignals) sigaddset(&mask, signal);
  for (const int signal : crashSignals) sigaddset(&mask, signal);
  for (const int signal : {SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&mask, signal);
  return mask;
}

void runEndingSteps(int signal) {
  // The exchange hands the function out once, so the terminal is not restored a second time if the
  // steps run again.
  if (void (*const restore)() = terminalRestore.exchange(nullptr)) restore();
  for (const int ending : endingSignals) {
    if (signal == ending) scratch_files::removeAll();
  }
}

void raiseWithDefault(int signal) {
  // The default action goes in before unblocking, or a pending instance would enter onSignal
  // again. Unblocking is needed because the signal is blocked while its handler runs, and raise()
  // would only leave it pending.
  install(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

void holdTerminal(void (*restore)()) {
  // Stored before the handlers are installed, so they find it from the start. A repeated call
  // replaces only this function.
  terminalRestore.store(restore);
  if (terminalHeld) return;
  terminalHeld = true;
  stack_t current;
  // An alternate stack that is already set up is kept; only one installed here is disabled on
  // release.
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ownAlternateStack = sigaltstack(&stack, nullptr) == 0;
  }
  addEndingUser();
  take(crashSignals, previousCrash);
}

void releaseTerminal() {
  // Cleared first: a signal arriving during the release no longer runs the restore function.
  terminalRestore.store(nullptr);
  if (!terminalHeld) return;
  terminalHeld = false;
  giveBack(crashSignals, previousCrash);
  dropEndingUser();
  if (ownAlternateStack) {
    stack_t stack{};
    stack.ss_flags = SS_DISABLE;
    sigaltstack(&stack, nullptr);
    ownAlternateStack = false;
  }
}

EndingCleanup::EndingCleanup() {
  addEndingUser();
}

EndingCleanup::~EndingCleanup() {
  dropEndingUser();
}

}  // namespace pc::signal_owner
