#pragma once
// The terminal modes a run switches on, each with its undo, and the choices that depend on the
// environment.

#include <optional>
#include <string>

#include "platform/terminal/terminfo.h"

namespace pc {

struct TerminalModes {
  // at start: alternate screen, autowrap off, cursor hidden, bracketed paste, keypad transmit
  std::string enter;
  std::string mouseOn;  // once the program shows the mouse pointer: buttons, drags, motion, SGR
  std::string undo;     // every undo in reverse order, after resetting colours and cursor shape
};

// Mouse reporting waits until the program uses the mouse, so a program without mouse support
// leaves the terminal's own mouse selection alone. Keypad-transmit mode uses the terminal's own
// strings (terminfo smkx and rmkx); without them it is left alone. The undo also switches the
// line-drawing set off (rmacs), in case a frame was cut off while it was on.
TerminalModes terminalModes(bool mouseReporting, const TerminfoEntry& terminfo = {});

// Mouse reporting is asked for unless TERM is unset, empty or "dumb", or KORVANE_MOUSE is off.
bool wantsMouse(const std::optional<std::string>& term, bool mouseSettingOff);

}  // namespace pc
