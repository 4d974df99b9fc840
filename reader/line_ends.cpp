/*
 * Finds the kind of line end from the first CR or LF, then turns bytes into text in one pass.
 */
#include "reader/line_ends.h"

namespace kv {

const LineEnds& lineEndsOf(std::string_view head) {
  const auto end = head.find_first_of("\r\n");
  if (end == std::string_view::npos) return crLfEnds;
  if (head[end] == lineFeed) return lfEnds;
  return end + 1 < head.size() && head[end + 1] != lineFeed ? crEnds : crLfEnds;
}

// With crLfEnds "A\r\nB" becomes "A B", so the text can be shorter than the bytes.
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
