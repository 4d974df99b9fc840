/*
 * Gives the user's terminal back when the program is stopped or ended while holding it, and takes
 * it again on continue. arm() copies what the handlers need into static storage and installs them;
 * onStop restores the terminal before the process stops, and onContinue, or onStop itself, takes
 * it back. Redrawing is left to the main loop, which the handlers tell through flags and wake
 * through a pipe. The ending paths clear armed before they restore, so the work is not done twice.
 */
#include "platform/terminal/terminal_guard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/signal_owner.h"

namespace pc::terminal_guard {

namespace {

// The job-control and resize signals; the ending ones and crashes belong to the signal owner.
constexpr int handledSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t handledCount = sizeof handledSignals / sizeof handledSignals[0];
constexpr std::size_t bytesCapacity = 512;
constexpr char positionRequest[] = "\x1b[6n";
constexpr long drainMilliseconds = 250;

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

void writeBytes(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

long monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Finds the answer to a position request, CSI row ; column R, in bytes fed in any pieces.
class PositionReportScanner {
 public:
  // State lives between calls, so an answer split over two reads is still found. Esc [ 12;5 R
  // matches at the R; without a semicolon R does not count, and the < of a mouse report leads back
  // to text.
  bool found(char byte) {
    if (byte == '\x1b') {
      state_ = afterEscape;
    } else if (state_ == afterEscape) {
      state_ = byte == '[' ? inParameters : text;
      separated_ = false;
    } else if (state_ == inParameters) {
      if (byte == 'R' && separated_) return true;
      if (byte == ';') {
        separated_ = true;
      } else if (byte < '0' || byte > '9') {
        state_ = text;
      }
    }
    return false;
  }

 private:
  enum State { text, afterEscape, inParameters } state_ = text;
  bool separated_ = false;
};

void restoreTerminal() {
  // Raw mode is still on while the answer is read, so it arrives without a line end and is not
  // echoed; only then do the saved settings return, dropping unread input.
  writeBytes(outFd, undoBytes, undoLength);
  drainLateInput(inFd, outFd);
  tcsetattr(inFd, TCSAFLUSH, &savedTermios);
}

void wake() {
  const char byte = 'w';
  // A failed write is ignored: when the pipe is full, the bytes in it already wake poll.
  [[maybe_unused]] const ssize_t ignored = write(wakeWriteFd, &byte, 1);
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  // One handler at a time: a second signal waits until the terminal is put back.
  action.sa_mask = signal_owner::handlerMask();
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

// Run by the signal owner's handler before the program ends of a signal.
void restoreOnEnd() {
  if (armed) {
    armed = 0;
    restoreTerminal();
  }
}

void takeTerminalBack() {
  tcsetattr(inFd, TCSANOW, &rawTermios);
  writeBytes(outFd, enterBytes, enterLength);
  if (mouseReporting) writeBytes(outFd, mouseOnBytes, mouseOnLength);
  continued = 1;
  wake();
}

void onContinue(int) {
  const int savedErrno = errno;
  if (armed) takeTerminalBack();
  errno = savedErrno;
}

void onStop(int) {
  // The interrupted code may be about to test errno, so it is put back at the end. Unlike in
  // restoreOnEnd(), armed stays set, because the terminal is taken back on continue.
  const int savedErrno = errno;
  if (armed) restoreTerminal();
  signal_owner::raiseWithDefault(SIGTSTP);  // stops here until SIGCONT
  install(SIGTSTP, onStop, SA_RESTART);
  // A SIGCONT waits for this handler's end after a stop. Without one there was no stop (an
  // orphaned process group, started with no job-control shell, cannot be stopped): carry on.
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  // With SIGCONT pending, onContinue runs next and does this; doing it here as well would send the
  // enter bytes twice.
  if (armed && sigismember(&pending, SIGCONT) == 0) takeTerminalBack();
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

void drainLateInput(int inputFd, int outputFd) {
  const pid_t foreground = tcgetpgrp(inputFd);
  // A background process can be stopped for reading from the terminal, so it leaves the input
  // alone. When the foreground group cannot be told (-1), the drain goes on.
  if (foreground >= 0 && foreground != getpgrp()) return;
  writeBytes(outputFd, positionRequest, sizeof positionRequest - 1);
  PositionReportScanner scanner;
  // The terminal answers in order, so what arrives before the answer is late input and is thrown
  // away. The 250 ms cover the whole drain, not each read, and end it when no answer comes.
  const long end = monotonicMilliseconds() + drainMilliseconds;
  for (;;) {
    const long left = end - monotonicMilliseconds();
    pollfd input{inputFd, POLLIN, 0};
    if (left <= 0 || poll(&input, 1, static_cast<int>(left)) <= 0) return;
    char bytes[256];
    const ssize_t count = read(inputFd, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    for (ssize_t i = 0; i < count; ++i) {
      if (scanner.found(bytes[i])) return;
    }
  }
}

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

  // The old handlers are saved first, for disarm(), and armed is set before the new ones go in, so
  // that none of them runs without effect.
  for (std::size_t i = 0; i < handledCount; ++i)
    sigaction(handledSignals[i], nullptr, &previous[i]);
  armed = 1;
  signal_owner::holdTerminal(restoreOnEnd);
  install(SIGTSTP, onStop, SA_RESTART);
  install(SIGCONT, onContinue, SA_RESTART);
  install(SIGWINCH, onResize, SA_RESTART);
  if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;
}

void disarm() {
  armed = 0;
  for (std::size_t i = 0; i < handledCount; ++i)
    sigaction(handledSignals[i], &previous[i], nullptr);
  signal_owner::releaseTerminal();
}

void noteMouseReporting() {
  mouseReporting = 1;
}

bool takeResized() {
  if (!resized) return false;
  // Cleared before the caller measures, so a resize during the measuring sets it again and is not
  // lost.
  resized = 0;
  return true;
}

bool takeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

}  // namespace pc::terminal_guard
