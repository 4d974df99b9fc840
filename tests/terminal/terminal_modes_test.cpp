/*
 * Checks the escape strings that pc::terminalModes builds for entering and leaving a terminal, and
 * the choice pc::wantsMouse makes. The strings are only compared as bytes, so no terminal is
 * needed. privateModes cuts them into single sequences, from which the expected undo is derived
 * instead of being written out.
 */
#include "platform/terminal/terminal_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splits "\x1b[?1049h\x1b[?7l" into its private-mode sequences.
std::vector<std::string> privateModes(const std::string& bytes) {
  std::vector<std::string> modes;
  for (std::size_t at = bytes.find("\x1b[?"); at != std::string::npos;
       at = bytes.find("\x1b[?", at + 1)) {
    // The final 'h' or 'l' is kept: for "\x1b[?7l" at 0 the 'l' is at 4, so 5 bytes are taken.
    modes.push_back(bytes.substr(at, bytes.find_first_of("hl", at) + 1 - at));
  }
  return modes;
}

TEST(TerminalModes, KeypadTransmitIsSwitchedOnLastAndUndoneFirst) {
  pc::TerminfoEntry xterm;
  xterm.keypadOn = "\x1b[?1h\x1b=";
  xterm.keypadOff = "\x1b[?1l\x1b>";
  xterm.lineDrawingOff = "\x1b(B";
  const pc::TerminalModes modes = pc::terminalModes(true, xterm);
  EXPECT_TRUE(modes.enter.ends_with("\x1b[?1h\x1b=")) << modes.enter;
  EXPECT_TRUE(modes.undo.starts_with("\x1b(B\x1b[?1l\x1b>")) << modes.undo;
  const pc::TerminalModes without = pc::terminalModes(true);
  // Without an entry only the keypad string is missing, so nothing else in enter may depend on the
  // entry.
  EXPECT_EQ(without.enter + "\x1b[?1h\x1b=", modes.enter);
}

TEST(TerminalModes, EveryModeSwitchedOnIsUndoneInReverseOrder) {
  for (bool mouse : {true, false}) {
    const pc::TerminalModes modes = pc::terminalModes(mouse);
    std::vector<std::string> expectedUndo;
    for (std::string mode : privateModes(modes.enter + modes.mouseOn)) {
      mode.back() = mode.back() == 'h' ? 'l' : 'h';
      // Flipping the last letter and inserting in front turns "?1049h", "?7l" into "?7h",
      // "?1049l".
      expectedUndo.insert(expectedUndo.begin(), mode);
    }
    EXPECT_EQ(privateModes(modes.undo), expectedUndo);
    for (const char* needed : {"\x1b[?1049h", "\x1b[?7l", "\x1b[?25l", "\x1b[?2004h"}) {
      EXPECT_NE(modes.enter.find(needed), std::string::npos) << needed;
    }
    EXPECT_EQ(modes.enter.find("\x1b[?100"), std::string::npos) << "the mouse waits to be used";
    EXPECT_EQ(modes.mouseOn.find("\x1b[?1003h\x1b[?1006h") != std::string::npos, mouse);
    // These two lack the '?', so the comparison of private modes above does not see them.
    EXPECT_EQ(modes.undo.rfind("\x1b[0m\x1b[0 q", 0), 0u);  // colours and cursor shape first
  }
}

TEST(TerminalModes, MouseIsAskedForOnRealTerminalsUnlessSwitchedOff) {
  EXPECT_TRUE(pc::wantsMouse("xterm-256color", false));
  EXPECT_TRUE(pc::wantsMouse("linux", false));
  EXPECT_FALSE(pc::wantsMouse("xterm", true));
  EXPECT_FALSE(pc::wantsMouse("dumb", false));
  EXPECT_FALSE(pc::wantsMouse("", false));
  EXPECT_FALSE(pc::wantsMouse(std::nullopt, false));
}

}  // namespace
