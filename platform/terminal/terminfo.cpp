#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>

namespace pc {

namespace {

// The string capability `name` of the current entry, or empty.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::string extendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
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
      {"kf1", 59},   {"kf2", 60},   {"kf3", 61},   {"kf4", 62},  {"kf5", 63},   {"kf6", 64},
      {"kf7", 65},   {"kf8", 66},   {"kf9", 67},   {"kf10", 68}, {"kcuu1", 72}, {"kcud1", 80},
      {"kcub1", 75}, {"kcuf1", 77}, {"khome", 71}, {"kend", 79}, {"kpp", 73},   {"knp", 81},
      {"kich1", 82}, {"kdch1", 83}, {"kcbt", 15},
  }};
  for (const Key& key : keys) {
    std::string bytes = capability(key.name);
    // Only escape sequences: a key string of plain characters would hide those characters.
    if (bytes.size() >= 2 && bytes[0] == '\x1b') {
      entry.keys.push_back({std::move(bytes), extendedKey(key.scanCode)});
    }
  }
  entry.keypadOn = capability("smkx");
  entry.keypadOff = capability("rmkx");
  entry.lineDrawingOn = capability("smacs");
  entry.lineDrawingOff = capability("rmacs");
  entry.lineDrawingPairs = capability("acsc");
  del_curterm(cur_term);
  cur_term = nullptr;
  return entry;
}

}  // namespace pc
