#pragma once
// The key vocabulary: key strings as the keyboard read gives them, integer key codes, the
// character classes and the field editor's standard exit keys.

#include <string>

namespace kv {

// Named key strings (initKeyTables).
extern std::string keyEnter, keyTab, keyEsc, keyLeft, keyRight, keyUp, keyDown, keyPgUp, keyPgDn,
    keyHome, keyEnd;
extern std::string keyF1, keyF2, keyF3, keyF4, keyF5, keyF6, keyF7, keyF8, keyF9, keyF10;

// Named key codes (initKeyCodes).
extern int extendedBase, noKey, codeBackspace, codeTab, codeEnter, codeCtrlY, codeEsc, codeShiftTab,
    codeHome, codeUp, codeLeft, codeRight, codeEnd, codeDown, codeIns, codeDel;

// Character classes and the exit-key list (initKeyTables).
extern std::string upperChars, lowerChars, digitChars, punctChars, textChars, fieldExitKeys;

void initKeyCodes();
void initKeyTables();
std::string readKeyString();  // one non-waiting read
int readKeyCode();
int functionKeyNumber(int code);

}  // namespace kv
