#include "platform/terminal/terminal_modes.h"

namespace pc {

TerminalModes terminalModes(bool mouseReporting, const TerminfoEntry& terminfo) {
  enum Group { atStart, withMouse, undoOnly };
  struct Mode {
    const char* on;
    const char* off;
    Group group;
  };
  static constexpr Mode modes[] = {
      {"\x1b[?1049h", "\x1b[?1049l", atStart},    // alternate screen
      {"\x1b[?7l", "\x1b[?7h", atStart},          // autowrap off
      {"\x1b[?25l", "\x1b[?25h", atStart},        // cursor hidden until a frame shows it
      {"\x1b[?2004h", "\x1b[?2004l", atStart},    // bracketed paste
      {"\x1b[?1000h", "\x1b[?1000l", withMouse},  // button presses
      {"\x1b[?1002h", "\x1b[?1002l", withMouse},  // drags
      {"\x1b[?1003h", "\x1b[?1003l", withMouse},  // any motion
      {"\x1b[?1006h", "\x1b[?1006l", withMouse},  // SGR report form
      {"", "\x1b[0m", undoOnly},                  // frames set the colours
  };
  TerminalModes result;
  for (const Mode& mode : modes) {
    if (mode.group == withMouse && !mouseReporting) continue;
    (mode.group == withMouse ? result.mouseOn : result.enter) += mode.on;
    result.undo.insert(0, mode.off);
  }
  // Keypad transmit: the keys send the strings the terminfo entry lists for them.
  result.enter += terminfo.keypadOn;
  // The line-drawing set is made ready first, for the terminals that need it (tmux, screen,
  // the Linux console).
  result.enter.insert(0, terminfo.charsetsOn);
  // Frames may set the cursor's shape: the terminal's own comes back with its own strings.
  result.undo.insert(result.undo.find("\x1b[0m") + 4, terminfo.cursorShapeReset);
  result.undo.insert(0, terminfo.lineDrawingOff + terminfo.keypadOff);
  result.undo += terminfo.cursorNormal;
  return result;
}

bool wantsMouse(const std::optional<std::string>& term, bool mouseSettingOff, bool insideScreen) {
  return !mouseSettingOff && !insideScreen && term && !term->empty() && *term != "dumb";
}

}  // namespace pc
