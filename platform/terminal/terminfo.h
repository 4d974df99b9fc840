#pragma once
// What the running terminal's terminfo entry (TERM) says about the strings this back end uses:
// the keys it sends, keypad-transmit mode, the line-drawing set and the cursor's shape. Read
// through ncurses' tinfo library; a terminal without an entry gets empty strings: the built-in
// xterm forms apply to keys and modes, and the cursor keeps the terminal's own shape.

#include <string>
#include <vector>

namespace pc {

// A key string the terminal sends and the PC key string it stands for.
struct KeySequence {
  std::string bytes;
  std::string keyString;
};

struct TerminfoEntry {
  std::vector<KeySequence> keys;  // F1-F10, arrows, Home, End, PgUp, PgDn, Ins, Del, Shift-Tab
  std::string keypadOn;           // smkx
  std::string keypadOff;          // rmkx
  std::string lineDrawingOn;      // smacs
  std::string lineDrawingOff;     // rmacs
  std::string lineDrawingPairs;   // acsc: VT100 character, terminal character, ...
  std::string charsetsOn;         // enacs: what some terminals need before smacs works
  std::string cursorBlock;        // Ss 1: a blinking block cursor
  std::string cursorUnderline;    // Ss 3: a blinking underline cursor
  std::string cursorShapeReset;   // Se: the terminal's own cursor shape again
  std::string cursorNormal;       // cnorm: the cursor visible as the terminal shows it normally
};

// The entry of terminal type `term`, or an empty one when there is none.
TerminfoEntry loadTerminfo(const std::string& term);

}  // namespace pc
