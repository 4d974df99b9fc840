#pragma once
// The terminal modes a run switches on, each with its undo, and the choices that depend on the
// environment.

#include <optional>
#include <string>

#include "platform/terminal/terminfo.h"

namespace pc {

struct TerminalModes {
  // at start: the character sets enabled (enacs), alternate screen, autowrap off, cursor hidden,
  // bracketed paste, keypad transmit
  std::string enter;
  std::string mouseOn;  // once the program shows the mouse pointer: buttons, drags, motion, SGR
  // every undo in reverse order, after resetting colours and cursor shape (Se); the cursor
  // made normal (cnorm) last
  std::string undo;
};

// Mouse reporting waits until the program uses the mouse, so a program without mouse support
// leaves the terminal's own mouse selection alone. Keypad-transmit mode, the character sets and
// the cursor use the terminal's own strings (terminfo smkx and rmkx, enacs, Se and cnorm);
// without them they are left alone. The undo also switches the line-drawing set off (rmacs), in
// case a frame was cut off while it was on.
TerminalModes terminalModes(bool mouseReporting, const TerminfoEntry& terminfo = {});

// Mouse reporting is asked for unless TERM is unset, empty or "dumb", KORVANE_MOUSE is off, or
// the program runs inside GNU screen (`insideScreen`: STY is set). Screen holds a lone Esc back
// until the next key arrives while a window reports the mouse, and Esc is the programs' way out.
bool wantsMouse(const std::optional<std::string>& term, bool mouseSettingOff, bool insideScreen);

}  // namespace pc
