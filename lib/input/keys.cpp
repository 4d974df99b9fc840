// The key vocabulary, the character classes and the field editor's standard exit keys.
#include "lib/input/keys.h"

#include "platform/machine.h"

namespace kv {

std::string keyEnter, keyTab, keyEsc, keyLeft, keyRight, keyUp, keyDown, keyPgUp, keyPgDn, keyHome,
    keyEnd;
std::string keyF1, keyF2, keyF3, keyF4, keyF5, keyF6, keyF7, keyF8, keyF9, keyF10;

int extendedBase, noKey, codeBackspace, codeTab, codeEnter, codeCtrlY, codeEsc, codeShiftTab,
    codeHome, codeUp, codeLeft, codeRight, codeEnd, codeDown, codeIns, codeDel;

std::string upperChars, lowerChars, digitChars, punctChars, textChars, fieldExitKeys;

namespace {

std::string character(int code) {
  return std::string(1, static_cast<char>(code));
}

std::string extendedKey(int scanCode) {
  return character(0) + character(scanCode);
}

}  // namespace

void initKeyCodes() {
  extendedBase = 255;
  noKey = 255;
  codeBackspace = 8;
  codeTab = 9;
  codeEnter = 13;
  codeCtrlY = 25;
  codeEsc = 27;
  codeShiftTab = extendedBase + 15;
  codeHome = extendedBase + 71;
  codeUp = extendedBase + 72;
  codeLeft = extendedBase + 75;
  codeRight = extendedBase + 77;
  codeEnd = extendedBase + 79;
  codeDown = extendedBase + 80;
  codeIns = extendedBase + 82;
  codeDel = extendedBase + 83;
}

void initKeyTables() {
  keyEnter = character(13);
  keyTab = character(9);
  keyEsc = character(27);
  keyLeft = extendedKey(75);
  keyRight = extendedKey(77);
  keyUp = extendedKey(72);
  keyDown = extendedKey(80);
  keyPgUp = extendedKey(73);
  keyPgDn = extendedKey(81);
  keyHome = extendedKey(71);
  keyEnd = extendedKey(79);
  std::string* functionKeys[] = {&keyF1, &keyF2, &keyF3, &keyF4, &keyF5,
                                 &keyF6, &keyF7, &keyF8, &keyF9, &keyF10};
  for (int n = 1; n <= 10; ++n) *functionKeys[n - 1] = extendedKey(58 + n);

  // The colour numbers and standard attributes are compile-time constants (lib/screen/screen.h).

  upperChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  lowerChars = "abcdefghijklmnopqrstuvwxyz";
  digitChars = "0123456789";
  punctChars = std::string("!@#$%^&*()_ +=-\\ / ., ? >< ") + " '";
  textChars = upperChars + lowerChars + digitChars + punctChars;

  fieldExitKeys = character(codeTab) + character(codeEnter) + character(codeEsc);
  for (int code : {codeUp, codeDown, codeHome, codeEnd}) {
    fieldExitKeys += extendedKey(code - extendedBase);
  }
  for (int n = 1; n <= 10; ++n) fieldExitKeys += extendedKey(58 + n);
}

std::string readKeyString() {
  return pc::machine().keyboard.read();
}

int readKeyCode() {
  const std::string key = readKeyString();
  if (key.empty()) return noKey;
  const auto last = static_cast<unsigned char>(key.back());
  if (key.size() == 1) return last;
  return extendedBase + last;
}

int functionKeyNumber(int code) {
  const int n = code - 255 - 58;
  if (n >= 1 && n <= 10) return n;
  if (code == 27) return 99;
  return 0;
}

}  // namespace kv
