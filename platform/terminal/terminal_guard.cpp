#include "platform/terminal/terminal_guard.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace pc::terminal_guard {

namespace {

constexpr int deadlySignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int handledSignals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,
                                  SIGFPE, SIGILL,  SIGABRT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t handledCount = sizeof handledSignals / sizeof handledSignals[0];
constexpr std::size_t bytesCapacity = 512;

volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;
int inFd = -1;
int outFd = -1;
int wakeWriteFd = -1;
termios savedTermios;
termios rawTermios;
volatile std::sig_atomic_t mouseReporting = 0;
char enterBytes[bytesCapacity];
std::size_t enterLength = 0;
char mouseOnBytes[bytesCapacity];
std::size_t mouseOnLength = 0;
char undoBytes[bytesCapacity];
std::size_t undoLength = 0;
struct sigaction previous[handledCount];
bool atExitRegistered = false;
// An alternate stack, so a stack overflow still reaches the crash handler.
alignas(16) char alternateStack[64 * 1024];
bool ownAlternateStack = false;

void writeBytes(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(outFd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void restoreTerminal() {
  writeBytes(undoBytes, undoLength);
  tcsetattr(inFd, TCSAFLUSH, &savedTermios);
}

void wake() {
  const char byte = 'w';
  [[maybe_unused]] const ssize_t ignored = write(wakeWriteFd, &byte, 1);
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void raiseWithDefault(int signal) {
  install(signal, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

void onDeadlySignal(int signal) {
  if (armed) {
    armed = 0;
    restoreTerminal();
  }
  raiseWithDefault(signal);
}

void onContinue(int) {
  const int savedErrno = errno;
  if (armed) {
    tcsetattr(inFd, TCSANOW, &rawTermios);
    writeBytes(enterBytes, enterLength);
    if (mouseReporting) writeBytes(mouseOnBytes, mouseOnLength);
    continued = 1;
    wake();
  }
  errno = savedErrno;
}

void onStop(int) {
  const int savedErrno = errno;
  if (armed) restoreTerminal();
  raiseWithDefault(SIGTSTP);  // stops here until SIGCONT
  install(SIGTSTP, onStop, SA_RESTART);
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  resized = 1;
  wake();
  errno = savedErrno;
}

void restoreAtExit() {
  if (!armed) return;
  armed = 0;
  restoreTerminal();
}

void copyBytes(char* target, std::size_t& length, std::string_view bytes) {
  length = bytes.size() < bytesCapacity ? bytes.size() : bytesCapacity;
  std::memcpy(target, bytes.data(), length);
}

}  // namespace

void arm(int inputFd, int outputFd, const termios& saved, const termios& raw,
         const TerminalModes& modes, int wakeFd) {
  inFd = inputFd;
  outFd = outputFd;
  wakeWriteFd = wakeFd;
  savedTermios = saved;
  rawTermios = raw;
  copyBytes(enterBytes, enterLength, modes.enter);
  copyBytes(mouseOnBytes, mouseOnLength, modes.mouseOn);
  copyBytes(undoBytes, undoLength, modes.undo);
  mouseReporting = 0;
  resized = 0;
  continued = 0;

  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ownAlternateStack = sigaltstack(&stack, nullptr) == 0;
  }
  for (std::size_t i = 0; i < handledCount; ++i)
    sigaction(handledSignals[i], nullptr, &previous[i]);
  armed = 1;
  for (int signal : deadlySignals) install(signal, onDeadlySignal, SA_ONSTACK);
  install(SIGTSTP, onStop, SA_RESTART);
  install(SIGCONT, onContinue, SA_RESTART);
  install(SIGWINCH, onResize, SA_RESTART);
  if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;
}

void disarm() {
  armed = 0;
  for (std::size_t i = 0; i < handledCount; ++i)
    sigaction(handledSignals[i], &previous[i], nullptr);
  if (ownAlternateStack) {
    stack_t stack{};
    stack.ss_flags = SS_DISABLE;
    sigaltstack(&stack, nullptr);
    ownAlternateStack = false;
  }
}

void noteMouseReporting() {
  mouseReporting = 1;
}

bool takeResized() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool takeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

}  // namespace pc::terminal_guard
