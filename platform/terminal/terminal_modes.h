#pragma once
// The terminal modes a run switches on, each with its undo, and the choices that depend on the
// environment.

#include <optional>
#include <string>

namespace pc {

struct TerminalModes {
  std::string enter;  // alternate screen, autowrap off, cursor hidden, mouse and paste reporting
  std::string undo;   // the undos in reverse order, plus default cursor shape and SGR reset
};

TerminalModes terminalModes(bool mouseReporting);

// Mouse reporting is asked for unless TERM is unset, empty or "dumb", or KORVANE_MOUSE is off.
bool wantsMouse(const std::optional<std::string>& term, bool mouseSettingOff);

}  // namespace pc
