#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>

#include "platform/keyboard.h"

namespace pc {

namespace {

// The string capability `name` of the current entry, or empty.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// A parametrised capability with its one parameter filled in, or empty.
std::string withParameter(const std::string& capability, int parameter) {
  const char* value = tiparm(capability.c_str(), parameter);
  return value != nullptr ? value : "";
}

}  // namespace

TerminfoEntry loadTerminfo(const std::string& term) {
  TerminfoEntry entry;
  if (term.empty()) return entry;
  int error = 0;
  // The output fd only matters for the size, which is not read here.
  if (setupterm(term.c_str(), STDOUT_FILENO, &error) != OK) return entry;
  struct Key {
    const char* name;
    int scanCode;
  };
  static constexpr std::array<Key, 21> keys = {{
      {"kf1", scan::functionKey(1)}, {"kf2", scan::functionKey(2)},
      {"kf3", scan::functionKey(3)}, {"kf4", scan::functionKey(4)},
      {"kf5", scan::functionKey(5)}, {"kf6", scan::functionKey(6)},
      {"kf7", scan::functionKey(7)}, {"kf8", scan::functionKey(8)},
      {"kf9", scan::functionKey(9)}, {"kf10", scan::functionKey(10)},
      {"kcuu1", scan::up},           {"kcud1", scan::down},
      {"kcub1", scan::left},         {"kcuf1", scan::right},
      {"khome", scan::home},         {"kend", scan::end},
      {"kpp", scan::pgUp},           {"knp", scan::pgDn},
      {"kich1", scan::ins},          {"kdch1", scan::del},
      {"kcbt", scan::shiftTab},
  }};
  for (const Key& key : keys) {
    std::string bytes = capability(key.name);
    // Only escape sequences: a key string of plain characters would hide those characters.
    if (bytes.size() >= 2 && bytes[0] == '\x1b') {
      entry.keys.push_back({std::move(bytes), KeyString::extended(key.scanCode)});
    }
  }
  entry.keypadOn = capability("smkx");
  entry.keypadOff = capability("rmkx");
  entry.lineDrawingOn = capability("smacs");
  entry.lineDrawingOff = capability("rmacs");
  entry.lineDrawingPairs = capability("acsc");
  entry.charsetsOn = capability("enacs");
  // The cursor's shape only where the entry names both the set (Ss) and the reset (Se), so
  // the terminal gets its own shape back at the end.
  const std::string shape = capability("Ss");
  entry.cursorShapeReset = capability("Se");
  if (!shape.empty() && !entry.cursorShapeReset.empty()) {
    entry.cursorBlock = withParameter(shape, 1);
    entry.cursorUnderline = withParameter(shape, 3);
  } else {
    entry.cursorShapeReset.clear();
  }
  entry.cursorNormal = capability("cnorm");
  del_curterm(cur_term);
  cur_term = nullptr;
  return entry;
}

}  // namespace pc
