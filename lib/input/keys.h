#pragma once
// The key vocabulary: key strings as the keyboard read gives them, integer key codes, the
// character classes and the field editor's standard exit keys. All of it is fixed at compile
// time, from the scan codes of platform/keyboard.h.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace kv {

using pc::KeyString;

// Integer key codes: an ordinary key is its character, an extended key extendedBase plus its
// scan code. No key reads as noKey, which character 255 shares.
inline constexpr int extendedBase = 255;
inline constexpr int noKey = 255;
inline constexpr int codeBackspace = 8;
inline constexpr int codeTab = 9;
inline constexpr int codeEnter = 13;
inline constexpr int codeCtrlY = 25;
inline constexpr int codeEsc = 27;
inline constexpr int codeShiftTab = extendedBase + pc::scan::shiftTab;
inline constexpr int codeHome = extendedBase + pc::scan::home;
inline constexpr int codeUp = extendedBase + pc::scan::up;
inline constexpr int codeLeft = extendedBase + pc::scan::left;
inline constexpr int codeRight = extendedBase + pc::scan::right;
inline constexpr int codeEnd = extendedBase + pc::scan::end;
inline constexpr int codeDown = extendedBase + pc::scan::down;
inline constexpr int codeIns = extendedBase + pc::scan::ins;
inline constexpr int codeDel = extendedBase + pc::scan::del;

// Named key strings.
inline constexpr KeyString keyEnter = KeyString::ordinary(codeEnter);
inline constexpr KeyString keyTab = KeyString::ordinary(codeTab);
inline constexpr KeyString keyEsc = KeyString::ordinary(codeEsc);
inline constexpr KeyString keyLeft = KeyString::extended(pc::scan::left);
inline constexpr KeyString keyRight = KeyString::extended(pc::scan::right);
inline constexpr KeyString keyUp = KeyString::extended(pc::scan::up);
inline constexpr KeyString keyDown = KeyString::extended(pc::scan::down);
inline constexpr KeyString keyPgUp = KeyString::extended(pc::scan::pgUp);
inline constexpr KeyString keyPgDn = KeyString::extended(pc::scan::pgDn);
inline constexpr KeyString keyHome = KeyString::extended(pc::scan::home);
inline constexpr KeyString keyEnd = KeyString::extended(pc::scan::end);
inline constexpr KeyString keyF1 = KeyString::extended(pc::scan::functionKey(1));
inline constexpr KeyString keyF2 = KeyString::extended(pc::scan::functionKey(2));
inline constexpr KeyString keyF3 = KeyString::extended(pc::scan::functionKey(3));
inline constexpr KeyString keyF4 = KeyString::extended(pc::scan::functionKey(4));
inline constexpr KeyString keyF5 = KeyString::extended(pc::scan::functionKey(5));
inline constexpr KeyString keyF6 = KeyString::extended(pc::scan::functionKey(6));
inline constexpr KeyString keyF7 = KeyString::extended(pc::scan::functionKey(7));
inline constexpr KeyString keyF8 = KeyString::extended(pc::scan::functionKey(8));
inline constexpr KeyString keyF9 = KeyString::extended(pc::scan::functionKey(9));
inline constexpr KeyString keyF10 = KeyString::extended(pc::scan::functionKey(10));

// The characters of `parts` one after the other, joined at compile time.
template <const auto& parts>
inline constexpr auto joinedChars = [] {
  constexpr std::size_t size = [] {
    std::size_t total = 0;
    for (std::string_view part : parts) total += part.size();
    return total;
  }();
  std::array<char, size> chars{};
  std::size_t at = 0;
  for (std::string_view part : parts) {
    for (char c : part) chars[at++] = c;
  }
  return chars;
}();

template <const auto& parts>
inline constexpr std::string_view joined{joinedChars<parts>.data(), joinedChars<parts>.size()};

// Character classes: what a field may be given to take.
inline constexpr std::string_view upperChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view lowerChars = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view digitChars = "0123456789";
inline constexpr std::string_view punctChars = "!@#$%^&*()_ +=-\\ / ., ? ><  '";
inline constexpr std::string_view textCharParts[] = {upperChars, lowerChars, digitChars,
                                                     punctChars};
inline constexpr std::string_view textChars = joined<textCharParts>;

// The keys that end a field in the forms, as the field editor matches them.
inline constexpr std::string_view fieldExitKeyParts[] = {
    keyTab, keyEnter, keyEsc, keyUp, keyDown, keyHome, keyEnd, keyF1, keyF2,
    keyF3,  keyF4,    keyF5,  keyF6, keyF7,   keyF8,   keyF9,  keyF10};
inline constexpr std::string_view fieldExitKeys = joined<fieldExitKeyParts>;

std::string readKeyString();  // one non-waiting read
int readKeyCode();
// 1 ... 10 for the codes of F1 ... F10, 99 for Esc, else 0.
int functionKeyNumber(int code);

}  // namespace kv
