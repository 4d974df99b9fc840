// Reading keys as key strings and as integer key codes.
#include "lib/input/keys.h"

#include "platform/machine.h"

namespace kv {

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
  const int n = code - extendedBase - pc::scan::functionKey(1) + 1;
  if (n >= 1 && n <= 10) return n;
  if (code == codeEsc) return 99;
  return 0;
}

}  // namespace kv
