#pragma once
// The terminal modes a run switches on, each with its undo, and the choices that depend on the
// environment.

#include <optional>
#include <string>

namespace pc {

struct TerminalModes {
  std::string enter;    // at start: alternate screen, autowrap off, cursor hidden, bracketed paste
  std::string mouseOn;  // once the program shows the mouse pointer: buttons, drags, motion, SGR
  std::string undo;     // every undo in reverse order, after resetting colours and cursor shape
};

// Mouse reporting waits until the program uses the mouse, so a program without mouse support
// leaves the terminal's own mouse selection alone.
TerminalModes terminalModes(bool mouseReporting);

// Mouse reporting is asked for unless TERM is unset, empty or "dumb", or KORVANE_MOUSE is off.
bool wantsMouse(const std::optional<std::string>& term, bool mouseSettingOff);

}  // namespace pc
