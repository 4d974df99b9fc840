#include "platform/terminal/terminal_modes.h"

#include <array>
#include <utility>

namespace pc {

TerminalModes terminalModes(bool mouseReporting) {
  struct Mode {
    const char* on;
    const char* off;
    bool wanted;
  };
  const std::array<Mode, 10> modes = {{
      {"\x1b[?1049h", "\x1b[?1049l", true},            // alternate screen
      {"\x1b[?7l", "\x1b[?7h", true},                  // autowrap off
      {"\x1b[?25l", "\x1b[?25h", true},                // cursor hidden until a frame shows it
      {"\x1b[?1000h", "\x1b[?1000l", mouseReporting},  // button presses
      {"\x1b[?1002h", "\x1b[?1002l", mouseReporting},  // drags
      {"\x1b[?1003h", "\x1b[?1003l", mouseReporting},  // any motion
      {"\x1b[?1006h", "\x1b[?1006l", mouseReporting},  // SGR report form
      {"\x1b[?2004h", "\x1b[?2004l", true},            // bracketed paste
      {"", "\x1b[0 q", true},                          // frames set the cursor shape
      {"", "\x1b[0m", true},                           // and the colours
  }};
  TerminalModes result;
  for (const Mode& mode : modes) {
    if (!mode.wanted) continue;
    result.enter += mode.on;
    result.undo.insert(0, mode.off);
  }
  return result;
}

bool wantsMouse(const std::optional<std::string>& term, bool mouseSettingOff) {
  return !mouseSettingOff && term && !term->empty() && *term != "dumb";
}

}  // namespace pc
