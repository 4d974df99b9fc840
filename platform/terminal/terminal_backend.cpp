/*
 * Runs the terminal as screen, keyboard and mouse of the emulated PC. The constructor saves the
 * settings, arms the signal guard and switches to raw mode; restore() undoes this and lets go of
 * the guard last. present() sends the writer's difference and keeps the frame for redraws after a
 * resize or a continue. waitForInput() sleeps in poll, feeds what was read to the decoder and
 * hands the events to the sink. A hang-up or failed write only sets lost_, which waitForInput()
 * turns into the end of the program.
 */
#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

#include "platform/program_end.h"
#include "platform/settings.h"
#include "platform/terminal/terminal_guard.h"

namespace pc {

namespace {

termios rawModeOf(termios mode) {
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays on for Ctrl-Z; the interrupt and quit characters are switched off instead.
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  mode.c_cc[VINTR] = _POSIX_VDISABLE;
  mode.c_cc[VQUIT] = _POSIX_VDISABLE;
#ifdef VDSUSP
  mode.c_cc[VDSUSP] = _POSIX_VDISABLE;  // BSD's delayed suspend is Ctrl-Y, the field editor's key
#endif
  return mode;
}

// Rounds up, so that poll does not return just before the deadline and spin on zero timeouts:
// 0.0004 s gives 1 ms, not 0. The cap of an hour keeps the value within an int; waitForInput()
// simply polls again.
int millisecondsUntil(double seconds) {
  if (seconds <= 0) return 0;
  return static_cast<int>(std::min(std::ceil(seconds * 1000), 3600000.0));
}

}  // namespace

bool TerminalBackend::terminalTypeUsable() {
  const std::optional<std::string> term = setting("TERM");
  return term && !term->empty() && *term != "dumb";
}

TerminalBackend::TerminalBackend(int inputFd, int outputFd)
    : in_(inputFd),
      out_(outputFd),
      mouse_(isatty(inputFd) && isatty(outputFd) &&
             wantsMouse(setting("TERM"), settingIsOff("KORVANE_MOUSE"),
                        !setting("STY").value_or("").empty())),
      terminfo_(loadTerminfo(setting("TERM").value_or(""))),
      modes_(terminalModes(mouse_, terminfo_)),
      colours_(chooseColourMode(readColourEnvironment())),
      writer_(colours_, GlyphSet(environmentCharset(), terminfo_),
              {terminfo_.cursorBlock, terminfo_.cursorUnderline}) {
  decoder_.setKeySequences(terminfo_.keys);
  decoder_.setCharset(environmentCharset());
  if (tcgetattr(in_, &saved_) != 0)
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  int wake[2];
  if (pipe(wake) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  // Neither end may block: a signal handler writes to one, and waitForInput() empties the other
  // until read fails.
  for (int fd : wake) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  const termios raw = rawModeOf(saved_);
  // Armed before the mode changes, so a signal that arrives in between still finds the saved
  // settings to restore.
  terminal_guard::arm(in_, out_, saved_, raw, modes_, wakeWrite_);
  active_ = true;
  tcsetattr(in_, TCSANOW, &raw);
  writeAll(modes_.enter);
  measureTerminal();
}

TerminalBackend::~TerminalBackend() {
  restore();
  close(wakeRead_);
  close(wakeWrite_);
}

void TerminalBackend::restore() {
  if (!active_) return;
  active_ = false;
  // The modes go off first, so that mouse reports stop before the late ones are drained. The flush
  // then drops unread input, and the guard goes last because a signal during these steps still
  // needs it.
  writeAll(modes_.undo);
  if (!lost_) terminal_guard::drainLateInput(in_, out_);
  tcsetattr(in_, TCSAFLUSH, &saved_);
  terminal_guard::disarm();
}

void TerminalBackend::measureTerminal() {
  winsize size{};
  if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    writer_.resize(size.ws_col, size.ws_row);
  } else {
    writer_.resize(0, 0);
  }
}

// Writes everything, across short writes and interruptions. On a descriptor that would block it
// waits up to 100 ms at a time; other failures set lost_, and later calls then write nothing.
void TerminalBackend::writeAll(std::string_view bytes) {
  while (!bytes.empty() && !lost_) {
    const ssize_t written = write(out_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd output{out_, POLLOUT, 0};
      poll(&output, 1, 100);
      continue;
    }
    if (written <= 0) {
      lost_ = true;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TerminalBackend::present(const ScreenFrame& frame) {
  if (mouse_ && !mouseReporting_ && frame.pointer.shown) {
    mouseReporting_ = true;
    // Noted before the bytes go out: with the other order, a stop and continue between the two
    // would not send them again.
    terminal_guard::noteMouseReporting();
    writeAll(modes_.mouseOn);
  }
  frame_ = frame;
  haveFrame_ = true;
  if (terminal_guard::takeResized()) measureTerminal();
  writeAll(writer_.render(frame_));
}

void TerminalBackend::redrawAfterSignals() {
  bool redraw = false;
  if (terminal_guard::takeContinued()) {
    writer_.invalidate();
    redraw = true;
  }
  if (terminal_guard::takeResized()) redraw = true;
  if (!redraw) return;
  measureTerminal();  // the size may also have changed while the program was stopped
  if (haveFrame_) writeAll(writer_.render(frame_));
}

void TerminalBackend::readInput() {
  char bytes[4096];
  const ssize_t count = read(in_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    lost_ = true;  // end of file or EIO: the terminal hung up
    return;
  }
  decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), monotonicSeconds());
}

bool TerminalBackend::deliver(InputSink& sink) {
  bool delivered = false;
  for (InputEvent& event : decoder_.take()) {
    if (event.kind == InputEvent::key) {
      sink.keyArrived(std::move(event.keyString));
      delivered = true;
    } else if (event.kind == InputEvent::mouse && mouse_) {
      sink.mouseArrived(event.report);
      delivered = true;
    }
  }
  return delivered;
}

void TerminalBackend::waitForInput(double seconds, InputSink& sink) {
  const double end = monotonicSeconds() + std::max(seconds, 0.0);
  for (;;) {
    redrawAfterSignals();
    if (lost_) throw ProgramEnd{hangUpStatus};
    double now = monotonicSeconds();
    double until = end;
    // An unfinished sequence can fall due before the caller's time is up: with 200 ms left and a
    // lone Esc just read, poll waits 50 ms.
    if (const auto deadline = decoder_.deadline()) until = std::min(until, *deadline);
    pollfd fds[2] = {{in_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (poll(fds, 2, millisecondsUntil(until - now)) < 0 && errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    // The bytes carry no message; the handlers' flags do. A signal between redrawAfterSignals()
    // and poll leaves a byte here, so poll returns at once instead of sleeping through it.
    if (fds[1].revents & POLLIN) {
      char bytes[64];
      while (read(wakeRead_, bytes, sizeof bytes) > 0) {
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) readInput();
    now = monotonicSeconds();
    decoder_.advance(now);
    const bool delivered = deliver(sink);
    // Checked after deliver(), so keys read before the hang-up still reach the sink.
    if (lost_) throw ProgramEnd{hangUpStatus};
    if (delivered || now >= end) return;
  }
}

double TerminalBackend::monotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalTime TerminalBackend::localTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // The last field is seconds since midnight by the local clock: 13:30:15.5 gives 46800 + 1800 +
  // 15.5 = 48615.5.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
              static_cast<double>(now.tv_nsec) / 1e9};
}

void TerminalBackend::bell() {
  writeAll("\x07");
}

}  // namespace pc
