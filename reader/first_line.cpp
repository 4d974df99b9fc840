#include "reader/first_line.h"

#include <algorithm>
#include <vector>

#include "platform/run_time_error.h"
#include "reader/line_ends.h"

namespace kv {

std::int64_t firstLineLength(pc::BinaryInput& file) {
  constexpr std::size_t blockSize = 64 * 1024;
  std::vector<char> block(blockSize);
  file.seek(0);
  std::int64_t scanned = 0;
  while (const std::size_t got = file.read(block.data(), block.size())) {
    const auto end = block.begin() + static_cast<std::ptrdiff_t>(got);
    const auto lineEnd = std::find_if(block.begin(), end,
                                      [](char c) { return c == carriageReturn || c == lineFeed; });
    if (lineEnd != end) return scanned + (lineEnd - block.begin());
    scanned += static_cast<std::int64_t>(got);
  }
  if (scanned == 0) pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
  return scanned;
}

}  // namespace kv
