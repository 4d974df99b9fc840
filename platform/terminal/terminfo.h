#pragma once
// What the running terminal's terminfo entry (TERM) says about the strings this back end uses:
// the keys it sends, keypad-transmit mode and the line-drawing set. Read through ncurses' tinfo
// library; a terminal without an entry gets empty strings and the built-in xterm forms apply.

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
};

// The entry of terminal type `term`, or an empty one when there is none.
TerminfoEntry loadTerminfo(const std::string& term);

}  // namespace pc
