#include "platform/terminal/terminal_modes.h"

#include <array>

namespace pc {

TerminalModes terminalModes(bool mouseReporting, const TerminfoEntry& terminfo) {
  enum Group { atStart, withMouse, undoOnly };
  struct Mode {
    const char* on;
    const char* off;
    Group group;
  };
  static constexpr std::array<Mode, 10> modes = {{
      {"\x1b[?1049h", "\x1b[?1049l", atStart},    // alternate screen
      {"\x1b[?7l", "\x1b[?7h", atStart},          // autowrap off
      {"\x1b[?25l", "\x1b[?25h", atStart},        // cursor hidden until a frame shows it
      {"\x1b[?2004h", "\x1b[?2004l", atStart},    // bracketed paste
      {"\x1b[?1000h", "\x1b[?1000l", withMouse},  // button presses
      {"\x1b[?1002h", "\x1b[?1002l", withMouse},  // drags
      {"\x1b[?1003h", "\x1b[?1003l", withMouse},  // any motion
      {"\x1b[?1006h", "\x1b[?1006l", withMouse},  // SGR report form
      {"", "\x1b[0 q", undoOnly},                 // frames set the cursor shape
      {"", "\x1b[0m", undoOnly},                  // and the colours
  }};
  TerminalModes result;
  for (const Mode& mode : modes) {
    if (mode.group == withMouse && !mouseReporting) continue;
    (mode.group == withMouse ? result.mouseOn : result.enter) += mode.on;
    result.undo.insert(0, mode.off);
  }
  // Keypad transmit: the keys send the strings the terminfo entry lists for them.
  result.enter += terminfo.keypadOn;
  result.undo.insert(0, terminfo.lineDrawingOff + terminfo.keypadOff);
  return result;
}

bool wantsMouse(const std::optional<std::string>& term, bool mouseSettingOff) {
  return !mouseSettingOff && term && !term->empty() && *term != "dumb";
}

}  // namespace pc
