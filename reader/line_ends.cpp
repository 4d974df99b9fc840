#include "reader/line_ends.h"

namespace kv {

const LineEnds& lineEndsOf(std::string_view head) {
  const auto end = head.find_first_of("\r\n");
  return end != std::string_view::npos && head[end] == lineFeed ? lfEnds : crLfEnds;
}

std::string withLineEndsHandled(std::string_view bytes, const LineEnds& ends) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    if (c == ends.dropped) continue;
    text.push_back(c == ends.shown ? ' ' : c);
  }
  return text;
}

}  // namespace kv
