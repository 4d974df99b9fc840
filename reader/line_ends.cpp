#include "reader/line_ends.h"

namespace kv {

std::string withLineEndsHandled(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    if (c == lineFeed) continue;
    text.push_back(c == carriageReturn ? ' ' : c);
  }
  return text;
}

}  // namespace kv
