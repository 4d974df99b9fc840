#pragma once
// The line ends of the ranges a search of marked lines reads, with the forward reader's line
// ends, and the lines between them of at least a length: what each range found, joined to the
// next in file order, counts the file's lines of that length from its line ends alone.

#include <cstddef>
#include <cstdint>

namespace pc {

// The line ends found in a stretch of the file, and the lines between them; the lines before
// its first end and after its last one run on into the stretches around it.
struct Stretch {
  bool hasEnd = false;
  std::uint64_t firstEnd = 0;   // where its first line end begins
  std::uint64_t afterLast = 0;  // just past its last line end
  std::uint64_t longLines = 0;  // the lines between its first and last ends of the length
};

// `earlier` followed by `later`.
Stretch joined(const Stretch& earlier, const Stretch& later, std::size_t length);

// The line ends whose first byte lies in [at, stop) of the `size` bytes at `data`, which are the
// file's from offset `base` and hold the byte before `at` (when the file has one) and the one
// after `stop` (when the file has one); `lfEnds` tells whether a lone LF ends lines.
Stretch lineEndsIn(const char* data, std::size_t size, std::size_t at, std::size_t stop,
                   std::uint64_t base, bool lfEnds, std::size_t length);

// The lines of `length` or more in the first `end` bytes of a file whose line ends are `all`.
std::uint64_t linesOfAtLeast(const Stretch& all, std::uint64_t end, std::size_t length);

}  // namespace pc
