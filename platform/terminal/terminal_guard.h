#pragma once
// Puts the terminal back on the ways out that skip destructors: the ending signals and crashes
// (the signal owner, platform/signal_owner.h, calls the restore before the program ends of the
// signal), SIGTSTP (restore and stop; SIGCONT re-enters raw mode and asks for a redraw; where no
// stop can happen, in an orphaned process group, the terminal is taken back at once) and exit().
// The handlers only write precomputed byte strings, drain late input with poll and read, and call
// tcsetattr, all async-signal-safe. SIGWINCH and SIGCONT are also noted in flags and wake the
// input wait through a pipe.

#include <termios.h>

#include "platform/terminal/terminal_modes.h"

namespace pc::terminal_guard {

// Installs the handlers for one terminal at a time. `wakeFd` is the write end of a non-blocking
// pipe. Each of the modes' byte strings must fit in 512 bytes.
void arm(int inputFd, int outputFd, const termios& saved, const termios& raw,
         const TerminalModes& modes, int wakeFd);
// The program has switched mouse reporting on: a continue switches it on again.
void noteMouseReporting();
// After a normal restore: the previous handlers come back.
void disarm();

// Asks the terminal for its cursor position and reads and drops input until the answer comes,
// for at most 0.25 s: what the terminal sent before it saw the modes switched off (mouse reports
// on their way) does not land in the shell. Skipped in a background process group, which may not
// read the terminal. Async-signal-safe.
void drainLateInput(int inputFd, int outputFd);

// True once after each SIGWINCH / SIGCONT.
bool takeResized();
bool takeContinued();

}  // namespace pc::terminal_guard
