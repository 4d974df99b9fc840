#pragma once
// Puts the terminal back on the ways out that skip destructors: SIGINT, SIGTERM, SIGHUP and
// SIGQUIT (restore, then die of the signal), SIGTSTP (restore and stop; SIGCONT re-enters raw
// mode and asks for a redraw), crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: restore, then
// re-raise) and exit(). The handlers only write one precomputed byte string and call tcsetattr,
// both async-signal-safe. SIGWINCH and SIGCONT are also noted in flags and wake the input wait
// through a pipe.

#include <termios.h>

#include <string_view>

namespace pc::terminal_guard {

// Installs the handlers for one terminal at a time. `wakeFd` is the write end of a non-blocking
// pipe. The byte strings must fit in 512 bytes each.
void arm(int inputFd, int outputFd, const termios& saved, const termios& raw,
         std::string_view enter, std::string_view undo, int wakeFd);
// After a normal restore: the previous handlers come back.
void disarm();

// True once after each SIGWINCH / SIGCONT.
bool takeResized();
bool takeContinued();

}  // namespace pc::terminal_guard
