/*
 * Checks the strings pc::terminalModes builds for taking over a terminal, starting mouse reports
 * and putting everything back, and the cases in which pc::wantsMouse asks for a mouse. The strings
 * are built without a terminfo entry, from one filled in by hand and from loaded ones. The rule
 * behind most checks is that undo reverses, in opposite order, what enter and mouseOn switched on.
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
    // A sequence runs to the first h or l after its start. In the example above the h is at index
    // 7, so the first piece is 7 + 1 - 0 = 8 bytes long.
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
  // The character set goes back to ASCII first, then the keypad is switched off.
  EXPECT_TRUE(modes.undo.starts_with("\x1b(B\x1b[?1l\x1b>")) << modes.undo;
  const pc::TerminalModes without = pc::terminalModes(true);
  // Without an entry the string is the same but for the keypad part, so nothing else in it comes
  // from this entry.
  EXPECT_EQ(without.enter + "\x1b[?1h\x1b=", modes.enter);
}

TEST(TerminalModes, EveryModeSwitchedOnIsUndoneInReverseOrder) {
  for (bool mouse : {true, false}) {
    const pc::TerminalModes modes = pc::terminalModes(mouse);
    std::vector<std::string> expectedUndo;
    for (std::string mode : privateModes(modes.enter + modes.mouseOn)) {
      // Swapping h and l and inserting at the front builds the mirror image: ?1049h then ?7l must
      // be undone as ?7h then ?1049l.
      mode.back() = mode.back() == 'h' ? 'l' : 'h';
      expectedUndo.insert(expectedUndo.begin(), mode);
    }
    EXPECT_EQ(privateModes(modes.undo), expectedUndo);
    for (const char* needed : {"\x1b[?1049h", "\x1b[?7l", "\x1b[?25l", "\x1b[?2004h"}) {
      EXPECT_NE(modes.enter.find(needed), std::string::npos) << needed;
    }
    // The shortened number matches modes 1000 to 1009, so one search covers the mouse modes.
    EXPECT_EQ(modes.enter.find("\x1b[?100"), std::string::npos) << "the mouse waits to be used";
    EXPECT_EQ(modes.mouseOn.find("\x1b[?1003h\x1b[?1006h") != std::string::npos, mouse);
    EXPECT_EQ(modes.undo.rfind("\x1b[0m", 0), 0u);  // colours first
    EXPECT_EQ(modes.undo.find(" q"), std::string::npos) << "no shape of its own to restore";
  }
}

// What the real entries give: the character sets enabled before anything else where the entry
// has enacs (smacs alone draws letters there), the cursor shape reset with Se where there is
// one and made normal with cnorm at the very end.
TEST(TerminalModes, CharsetsAndTheCursorUseTheTerminalsOwnStrings) {
  struct Case {
    const char* term;
    std::string enacs, se, cnorm;
  };
  const Case cases[] = {
      {"tmux-256color", "\x1b(B\x1b)0", "\x1b[2 q", "\x1b[34h\x1b[?25h"},
      {"screen", "\x1b(B\x1b)0", "", "\x1b[34h\x1b[?25h"},
      {"linux", "\x1b)0", "", "\x1b[?25h\x1b[?0c"},
      {"xterm-256color", "", "\x1b[2 q", "\x1b[?12l\x1b[?25h"},
      {"rxvt-unicode", "", "", "\x1b[?12l\x1b[?25h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const pc::TerminfoEntry entry = pc::loadTerminfo(c.term);
    ASSERT_FALSE(entry.lineDrawingOn.empty());
    EXPECT_EQ(entry.charsetsOn, c.enacs);
    EXPECT_EQ(entry.cursorShapeReset, c.se);
    // A terminal that cannot reset the shape would keep the program's cursor after the end, so
    // none is offered there.
    EXPECT_EQ(entry.cursorBlock.empty(), c.se.empty()) << "a shape is set only where it is reset";
    const pc::TerminalModes modes = pc::terminalModes(true, entry);
    EXPECT_TRUE(modes.enter.starts_with(c.enacs + "\x1b[?1049h")) << modes.enter;
    EXPECT_NE(modes.undo.find("\x1b[0m" + c.se), std::string::npos) << modes.undo;
    // cnorm follows the return from the alternate screen, so the cursor's final state is set on
    // the user's own screen.
    EXPECT_TRUE(modes.undo.ends_with("\x1b[?1049l" + c.cnorm)) << modes.undo;
  }
  const pc::TerminfoEntry xterm = pc::loadTerminfo("xterm-256color");
  EXPECT_EQ(xterm.cursorBlock, "\x1b[1 q");
  EXPECT_EQ(xterm.cursorUnderline, "\x1b[3 q");
}

TEST(TerminalModes, MouseIsAskedForOnRealTerminalsUnlessSwitchedOffOrInsideScreen) {
  EXPECT_TRUE(pc::wantsMouse("xterm-256color", false, false));
  EXPECT_TRUE(pc::wantsMouse("linux", false, false));
  EXPECT_TRUE(pc::wantsMouse("screen", false, false)) << "tmux may say screen too";
  // The name "screen" alone does not rule the mouse out; the third argument, true inside screen
  // itself, does.
  EXPECT_FALSE(pc::wantsMouse("screen", false, true));
  EXPECT_FALSE(pc::wantsMouse("xterm", true, false));
  EXPECT_FALSE(pc::wantsMouse("dumb", false, false));
  EXPECT_FALSE(pc::wantsMouse("", false, false));
  EXPECT_FALSE(pc::wantsMouse(std::nullopt, false, false));
}

}  // namespace
