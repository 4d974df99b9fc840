/*
 * Finds the line ends in a buffer of file bytes and counts the long lines between them. Each
 * buffer yields a stretch that leaves the lines cut at its edges unmeasured; joining neighbours in
 * file order measures the line across each seam, and the file's first and last lines are added at
 * the very end.
 */
#include "platform/dos_marked_line_ends.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

constexpr char cr = 13, lf = 10;
constexpr std::size_t none = ~std::size_t{0};

std::size_t find(const char* data, char byte, std::size_t from, std::size_t stop) {
  if (from >= stop) return none;
  const void* found = std::memchr(data + from, byte, stop - from);
  return found == nullptr ? none : static_cast<std::size_t>(static_cast<const char*>(found) - data);
}

void note(Stretch& stretch, std::uint64_t place, std::size_t endBytes, std::size_t length) {
  if (!stretch.hasEnd) {
    stretch.hasEnd = true;
    stretch.firstEnd = place;
  } else if (place - stretch.afterLast >= length) {
    ++stretch.longLines;
  }
  stretch.afterLast = place + endBytes;
}

}  // namespace

Stretch joined(const Stretch& earlier, const Stretch& later, std::size_t length) {
  if (!later.hasEnd) return earlier;
  if (!earlier.hasEnd) return later;
  Stretch both = earlier;
  // The line across the seam: with `earlier` ending at 10 and `later` first ending at 25, it has
  // 15 bytes.
  both.longLines += later.longLines + (later.firstEnd - earlier.afterLast >= length ? 1 : 0);
  both.afterLast = later.afterLast;
  return both;
}

Stretch lineEndsIn(const char* data, std::size_t size, std::size_t at, std::size_t stop,
                   std::uint64_t base, bool lfEnds, std::size_t length) {
  Stretch stretch;
  std::size_t nextCr = find(data, cr, at, stop);
  std::size_t nextLf = lfEnds ? find(data, lf, at, stop) : none;
  for (;;) {
    const std::size_t place = std::min(nextCr, nextLf);
    if (place == none) break;
    std::size_t endBytes = 1;
    if (data[place] == cr) {
      // Tested against `size`, not `stop`: the LF may lie just past the range.
      if (place + 1 < size && data[place + 1] == lf) endBytes = 2;
    } else if (place > 0 && data[place - 1] == cr) {
      endBytes = 0;  // the LF of a CR LF whose CR ends the range before
    }
    if (endBytes > 0) note(stretch, base + place, endBytes, length);
    at = place + std::max<std::size_t>(endBytes, 1);
    // Only a hit already passed is searched again; `none` is the largest value, so a byte that has
    // run out, or an LF that ends nothing, stays out.
    if (nextCr < at) nextCr = find(data, cr, at, stop);
    if (nextLf < at) nextLf = find(data, lf, at, stop);
  }
  return stretch;
}

// `all` must cover the file from offset 0, as `firstEnd` serves as the first line's length.
std::uint64_t linesOfAtLeast(const Stretch& all, std::uint64_t end, std::size_t length) {
  if (!all.hasEnd) return end >= length ? 1 : 0;  // one line, or none
  // The first line, the lines between the ends, the last line (when something follows the last
  // end).
  return (all.firstEnd >= length ? 1 : 0) + all.longLines + (end - all.afterLast >= length ? 1 : 0);
}

}  // namespace pc
