#include "reader/first_line.h"

#include <algorithm>
#include <vector>

#include "platform/run_time_error.h"
#include "reader/line_ends.h"

namespace kv {

namespace {

// Index of the first line end in bytes, or bytes.size() when there is none.
std::size_t lineEndIn(std::string_view bytes) {
  return static_cast<std::size_t>(
      std::find_if(bytes.begin(), bytes.end(),
                   [](char c) { return c == carriageReturn || c == lineFeed; }) -
      bytes.begin());
}

}  // namespace

std::int64_t firstLineLength(std::string_view head, pc::BinaryInput& file) {
  if (head.empty()) pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
  if (const std::size_t end = lineEndIn(head); end < head.size()) {
    return static_cast<std::int64_t>(end);
  }
  constexpr std::size_t blockSize = 64 * 1024;
  std::vector<char> block(blockSize);
  file.seek(head.size());
  auto scanned = static_cast<std::int64_t>(head.size());
  while (const std::size_t got = file.read(block.data(), block.size())) {
    const std::size_t end = lineEndIn(std::string_view(block.data(), got));
    if (end < got) return scanned + static_cast<std::int64_t>(end);
    scanned += static_cast<std::int64_t>(got);
  }
  return scanned;
}

}  // namespace kv
