// The lines of a text file of at least a length, counted from its line ends alone, with the
// forward reader's line ends: the file's ranges are searched for their line ends (a large file's
// by several threads at once), and what each range found is joined to the next in file order.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/dos_streams.h"
#include "platform/helper_threads.h"
#include "platform/page_block.h"

namespace pc {

namespace {

constexpr char cr = 13, lf = 10;
constexpr std::size_t none = ~std::size_t{0};

// The line ends found in a stretch of the file, and the lines between them; the lines before
// its first end and after its last one run on into the stretches around it.
struct Stretch {
  bool hasEnd = false;
  std::uint64_t firstEnd = 0;   // where its first line end begins
  std::uint64_t afterLast = 0;  // just past its last line end
  std::uint64_t longLines = 0;  // the lines between its first and last ends of the length
};

// `earlier` followed by `later`.
Stretch joined(const Stretch& earlier, const Stretch& later, std::size_t length) {
  if (!later.hasEnd) return earlier;
  if (!earlier.hasEnd) return later;
  Stretch both = earlier;
  both.longLines += later.longLines + (later.firstEnd - earlier.afterLast >= length ? 1 : 0);
  both.afterLast = later.afterLast;
  return both;
}

struct LineCount {
  int fd;
  std::uint64_t end;
  std::size_t length;
  std::size_t rangeBytes;

  std::uint64_t ranges() const { return (end + rangeBytes - 1) / rangeBytes; }
};

// The line ends of one range at a time: those whose first byte lies in it.
class RangeLineEnds {
 public:
  explicit RangeLineEnds(const LineCount& count)
      // The range, the byte before it (an LF after a CR there is that end's own) and the one
      // after it (an LF that makes a CR at its end a CR LF).
      : count_(count), buffer_(count.rangeBytes + 2) {}

  Stretch of(std::uint64_t index, FirstLineEnd& firstEnd) {
    const std::uint64_t from = index * count_.rangeBytes;
    const std::uint64_t to = std::min(count_.end, from + count_.rangeBytes);
    base_ = from == 0 ? 0 : from - 1;
    size_ = read();
    if (firstEnd == FirstLineEnd::unknown) firstEnd = firstLineEnd();
    const bool lfEnds = firstEnd == FirstLineEnd::lf;
    const auto stop = static_cast<std::size_t>(to - base_);
    const char* data = buffer_.data();
    Stretch stretch;
    std::size_t at = static_cast<std::size_t>(from - base_);
    std::size_t nextCr = find(cr, at, stop);
    std::size_t nextLf = lfEnds ? find(lf, at, stop) : none;
    for (;;) {
      const std::size_t place = std::min(nextCr, nextLf);
      if (place == none) break;
      std::size_t endBytes = 1;
      if (data[place] == cr) {
        if (place + 1 < size_ && data[place + 1] == lf) endBytes = 2;
      } else if (place > 0 && data[place - 1] == cr) {
        endBytes = 0;  // the LF of a CR LF whose CR ends the range before
      }
      if (endBytes > 0) note(stretch, base_ + place, endBytes);
      at = place + std::max<std::size_t>(endBytes, 1);
      if (nextCr < at) nextCr = find(cr, at, stop);
      if (nextLf < at) nextLf = find(lf, at, stop);
    }
    return stretch;
  }

 private:
  std::size_t read() {
    const auto size =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), count_.end - base_));
    readTextExactly(count_.fd, buffer_.data(), size, base_);
    return size;
  }

  // The first CR or LF of the file decides whether a lone LF ends lines too; the ranges before
  // held neither, so the first in the buffer is the file's first.
  FirstLineEnd firstLineEnd() const {
    const void* firstCr = std::memchr(buffer_.data(), cr, size_);
    const void* firstLf = std::memchr(buffer_.data(), lf, size_);
    if (firstLf != nullptr && (firstCr == nullptr || firstLf < firstCr)) return FirstLineEnd::lf;
    return firstCr != nullptr ? FirstLineEnd::cr : FirstLineEnd::unknown;
  }

  std::size_t find(char byte, std::size_t from, std::size_t stop) const {
    if (from >= stop) return none;
    const void* found = std::memchr(buffer_.data() + from, byte, stop - from);
    return found == nullptr
               ? none
               : static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
  }

  void note(Stretch& stretch, std::uint64_t place, std::size_t endBytes) const {
    if (!stretch.hasEnd) {
      stretch.hasEnd = true;
      stretch.firstEnd = place;
    } else if (place - stretch.afterLast >= count_.length) {
      ++stretch.longLines;
    }
    stretch.afterLast = place + endBytes;
  }

  const LineCount& count_;
  PageBlock buffer_;
  std::uint64_t base_ = 0;  // the file offset of the buffer's first byte
  std::size_t size_ = 0;
};

// The ranges from `first` on, cut into runs, about four for each thread, each thread taking
// the next run not yet taken; the runs' stretches joined in order once all are done.
Stretch stretchInThreads(const LineCount& count, FirstLineEnd firstEnd, std::uint64_t first,
                         unsigned helpers) {
  const std::uint64_t ranges = count.ranges();
  const std::uint64_t runRanges =
      std::max<std::uint64_t>(1, (ranges - first) / (4 * (helpers + 1)));
  const std::uint64_t runs = (ranges - first + runRanges - 1) / runRanges;
  std::vector<Stretch> stretches(runs);
  std::vector<std::exception_ptr> errors(runs);
  std::atomic<std::uint64_t> nextRun = 0;
  std::vector<RangeLineEnds> counters;
  counters.reserve(helpers + 1);
  for (unsigned i = 0; i <= helpers; ++i) counters.emplace_back(count);
  const auto work = [&](RangeLineEnds& counter) {
    for (std::uint64_t run; (run = nextRun++) < runs;) {
      const std::uint64_t stop = std::min(ranges, first + (run + 1) * runRanges);
      try {
        for (std::uint64_t range = first + run * runRanges; range < stop; ++range) {
          FirstLineEnd known = firstEnd;
          stretches[run] = joined(stretches[run], counter.of(range, known), count.length);
        }
      } catch (...) {
        errors[run] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  {
    const SignalsLeftToCaller signals;
    try {
      for (unsigned i = 1; i <= helpers; ++i) threads.emplace_back(work, std::ref(counters[i]));
    } catch (const std::system_error&) {
      // No more threads to be had: the others take the runs.
    }
  }
  work(counters[0]);
  for (std::thread& thread : threads) thread.join();
  Stretch all;
  for (std::uint64_t run = 0; run < runs; ++run) {
    if (errors[run]) std::rethrow_exception(errors[run]);
    all = joined(all, stretches[run], count.length);
  }
  return all;
}

}  // namespace

std::uint64_t countLinesOfAtLeast(int fd, std::uint64_t end, std::size_t length,
                                  std::size_t blockBytes) {
  const LineCount count{fd, end, std::max<std::size_t>(length, 1),
                        std::max<std::size_t>(blockBytes, 1)};
  const std::uint64_t ranges = count.ranges();
  // Whether a lone LF ends lines is known once a range holds the file's first line end: until
  // then the ranges are counted here, in order.
  RangeLineEnds own(count);
  FirstLineEnd firstEnd = FirstLineEnd::unknown;
  Stretch all;
  std::uint64_t range = 0;
  while (range < ranges && firstEnd == FirstLineEnd::unknown)
    all = joined(all, own.of(range++, firstEnd), count.length);
  const unsigned helpers = helperThreadsFor(ranges - range);
  if (helpers == 0) {
    while (range < ranges) all = joined(all, own.of(range++, firstEnd), count.length);
  } else if (range < ranges) {
    all = joined(all, stretchInThreads(count, firstEnd, range, helpers), count.length);
  }
  if (!all.hasEnd) return end >= count.length ? 1 : 0;  // one line, or none
  // The first line, the lines between the ends, the last line (when something follows the last
  // end).
  return (all.firstEnd >= count.length ? 1 : 0) + all.longLines +
         (end - all.afterLast >= count.length ? 1 : 0);
}

}  // namespace pc
