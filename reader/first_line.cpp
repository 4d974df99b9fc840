/*
 * Measures the first line within the head only: "AB\r\nC" gives 2, and "ABC" gives 3.
 */
#include "reader/first_line.h"

#include "platform/run_time_error.h"

namespace kv {

std::int64_t firstLineLength(std::string_view head) {
  if (head.empty()) pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
  const auto end = head.find_first_of("\r\n");
  return static_cast<std::int64_t>(end == std::string_view::npos ? head.size() : end);
}

}  // namespace kv
