// The folded search: whether the finder sees a needle in raw bytes is exactly whether the
// needle occurs in those bytes made screen text (line feeds dropped, carriage returns as
// blanks) and folded to capitals. The first byte of the input gives the needle's length.
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "reader/cp437_upper.h"
#include "reader/folded_finder.h"
#include "reader/line_ends.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t needleLength = std::min<std::size_t>(2 + data[0] % 30, size - 1);
  const std::string_view rest = fuzz::asText(data + 1, size - 1);
  const std::string needle = kv::toUpperCp437(rest.substr(0, needleLength));
  const std::string_view raw = rest.substr(needleLength);
  if (needle.size() < 2) return 0;
  const std::string folded = kv::toUpperCp437(kv::withLineEndsHandled(raw));
  const bool expected = folded.find(needle) != std::string::npos;
  fuzz::check(kv::FoldedFinder(needle).occursIn(raw) == expected,
              "the folded search disagrees with fold-then-find");
  fuzz::check((kv::findFrom(folded, needle, 1) != 0) == expected, "findFrom disagrees with find");
  return 0;
}
