// The lines of a text file that begin with a mark, found by searching the file's ranges for the
// mark and taking only the hits that stand at a line start, with the forward reader's line ends,
// and when asked the count of its lines of a length, from the line ends of the same ranges. A
// large file's ranges are searched by several threads at once; the lines reach the caller in
// file order, on its own thread.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/dos_marked_range_scanner.h"
#include "platform/dos_streams.h"
#include "platform/helper_threads.h"

namespace pc {

namespace {

using TakeLine = std::function<void(const CutLine&)>;

// The lines a search finds, given to the caller as they come.
MarkedRangeScanner::Take handedStraight(const TakeLine& take) {
  return [&take](const CutLine& line) {
    take(line);
    return true;
  };
}

// The lines a helper found, kept until the caller's turn comes to them, their text up to a limit.
class FoundLines {
 public:
  explicit FoundLines(std::size_t limit) : limit_(limit) {}

  std::size_t count() const { return lines_.size(); }
  bool keep(const CutLine& line) {
    const std::size_t start = lines_.empty() ? 0 : lines_.back().end;
    if (start + line.text.size() > limit_) return false;
    text_ += line.text;
    lines_.push_back({text_.size(), line.cut});
    return true;
  }
  // Drops the lines after the first `count`.
  void keepFirst(std::size_t count) {
    lines_.resize(count);
    text_.resize(count == 0 ? 0 : lines_.back().end);
  }

  void hand(const TakeLine& take) const {
    std::size_t start = 0;
    for (const Line& line : lines_) {
      take(CutLine{std::string_view(text_).substr(start, line.end - start), line.cut});
      start = line.end;
    }
  }

 private:
  struct Line {
    std::size_t end;  // in text_
    bool cut;
  };
  std::size_t limit_;
  std::string text_;
  std::vector<Line> lines_;
};

// A run of ranges searched by a helper: the lines and line ends it found, and where and why it
// stopped. It stops at a range whose lines do not fit in what it keeps; the caller searches that
// range and the rest of the run itself.
class RunFinds {
 public:
  explicit RunFinds(std::size_t limit) : lines_(limit) {}

  void search(MarkedRangeScanner& scanner, std::uint64_t first, std::uint64_t stop,
              FirstLineEnd firstEnd, std::size_t length) {
    lines_.keepFirst(0);
    ends_ = {};
    error_ = nullptr;
    left_ = first;
    stop_ = stop;
    const MarkedRangeScanner::Take keep = [this](const CutLine& line) { return lines_.keep(line); };
    for (; left_ < stop_; ++left_) {
      const std::size_t before = lines_.count();
      bool kept = true;
      Stretch ends;
      try {
        ends =
            scanner.scan(left_, firstEnd, [&](const CutLine& line) { return kept = keep(line); });
      } catch (...) {
        error_ = std::current_exception();
        return;
      }
      if (!kept) {
        lines_.keepFirst(before);
        return;
      }
      ends_ = joined(ends_, ends, length);
    }
  }

  // Gives `take` the run's lines in order, then raises what stopped the helper, if anything
  // did, or searches with `own` what it left; returns the run's line ends.
  Stretch hand(MarkedRangeScanner& own, FirstLineEnd firstEnd, const TakeLine& take,
               std::size_t length) const {
    lines_.hand(take);
    if (error_) std::rethrow_exception(error_);
    const MarkedRangeScanner::Take direct = handedStraight(take);
    Stretch ends = ends_;
    for (std::uint64_t range = left_; range < stop_; ++range)
      ends = joined(ends, own.scan(range, firstEnd, direct), length);
    return ends;
  }

 private:
  FoundLines lines_;
  Stretch ends_;
  std::uint64_t left_ = 0;  // the first range not searched
  std::uint64_t stop_ = 0;
  std::exception_ptr error_;
};

// Helper threads that search the ranges from `first` on in runs, about four runs for each
// thread, each helper taking the next run not yet taken, at most two runs per helper ahead of
// the one the caller is at. The caller searches a run itself when no helper has taken it.
class RangeHelpers {
 public:
  RangeHelpers(const MarkedSearch& search, FirstLineEnd firstEnd, std::uint64_t first,
               unsigned helpers)
      : firstEnd_(firstEnd),
        length_(search.countLength),
        first_(first),
        ranges_(search.ranges()),
        runRanges_(std::max<std::uint64_t>(1, (ranges_ - first) / (4 * (helpers + 1)))),
        runs_((ranges_ - first + runRanges_ - 1) / runRanges_) {
    slots_.reserve(2 * helpers);
    for (unsigned i = 0; i < 2 * helpers; ++i) slots_.emplace_back(search.rangeBytes / 4);
    scanners_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) scanners_.emplace_back(search);
    threads_.reserve(helpers);
    const SignalsLeftToCaller signals;
    try {
      for (MarkedRangeScanner& scanner : scanners_)
        threads_.emplace_back([this, &scanner] { help(scanner); });
    } catch (const std::system_error&) {
      // No more threads to be had: the caller searches the runs no helper takes.
    }
  }
  RangeHelpers(const RangeHelpers&) = delete;
  RangeHelpers& operator=(const RangeHelpers&) = delete;
  ~RangeHelpers() {
    {
      const std::scoped_lock hold(lock_);
      stopping_ = true;
    }
    runFree_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Gives `take` the marked lines of the ranges from `first` on, in order; returns their line
  // ends.
  Stretch handInOrder(MarkedRangeScanner& own, const TakeLine& take) {
    const MarkedRangeScanner::Take direct = handedStraight(take);
    FirstLineEnd firstEnd = firstEnd_;
    Stretch ends;
    for (std::uint64_t run = 0; run < runs_; ++run) {
      std::unique_lock hold(lock_);
      if (taken_ == run) {
        ++taken_;
        hold.unlock();
        for (std::uint64_t range = firstOf(run); range < stopOf(run); ++range)
          ends = joined(ends, own.scan(range, firstEnd, direct), length_);
      } else {
        Slot& slot = slotOf(run);
        awaited_ = run;
        found_.wait(hold, [&] { return slot.run == run; });
        awaited_ = none;
        hold.unlock();
        ends = joined(ends, slot.finds.hand(own, firstEnd, take, length_), length_);
      }
      hold.lock();
      handed_ = run + 1;  // one more run a helper may take
      const bool idle = idleHelpers_ > 0;
      hold.unlock();
      if (idle) runFree_.notify_one();
    }
    return ends;
  }

 private:
  static constexpr std::uint64_t none = ~std::uint64_t{0};
  struct Slot {
    explicit Slot(std::size_t limit) : finds(limit) {}
    std::uint64_t run = none;  // the run whose lines it holds, once the helper is done with it
    RunFinds finds;
  };

  std::uint64_t firstOf(std::uint64_t run) const { return first_ + run * runRanges_; }
  std::uint64_t stopOf(std::uint64_t run) const {
    return std::min(ranges_, firstOf(run) + runRanges_);
  }
  Slot& slotOf(std::uint64_t run) { return slots_[run % slots_.size()]; }

  void help(MarkedRangeScanner& scanner) {
    for (;;) {
      std::unique_lock hold(lock_);
      ++idleHelpers_;
      runFree_.wait(hold, [this] {
        return stopping_ || taken_ == runs_ || taken_ < handed_ + slots_.size();
      });
      --idleHelpers_;
      if (stopping_ || taken_ == runs_) return;
      const std::uint64_t run = taken_++;
      hold.unlock();
      // The caller is done with the run `slots_.size()` before, which the slot held.
      Slot& slot = slotOf(run);
      slot.finds.search(scanner, firstOf(run), stopOf(run), firstEnd_, length_);
      hold.lock();
      slot.run = run;
      const bool awaited = awaited_ == run;
      hold.unlock();
      if (awaited) found_.notify_one();
    }
  }

  FirstLineEnd firstEnd_;  // known: helpers start once a range has told it
  std::size_t length_;     // of the lines counted
  std::uint64_t first_, ranges_;
  std::uint64_t runRanges_, runs_;
  std::vector<MarkedRangeScanner> scanners_;
  std::vector<Slot> slots_;
  std::vector<std::thread> threads_;
  std::mutex lock_;
  std::condition_variable runFree_;  // a run to take, or the end
  std::condition_variable found_;    // the run the caller waits for is searched
  std::uint64_t taken_ = 0;          // the first run no one has taken
  std::uint64_t handed_ = 0;         // the runs before this are given to the caller
  std::uint64_t awaited_ = none;
  unsigned idleHelpers_ = 0;
  bool stopping_ = false;
};

}  // namespace

std::uint64_t findLinesBeginningWith(int fd, std::uint64_t end, std::string_view mark, LineCut cut,
                                     const TakeLine& take, std::size_t blockBytes,
                                     std::size_t countLength) {
  if (mark.empty() && countLength == 0) return 0;
  const MarkedSearch search{fd, end, mark, cut, std::max<std::size_t>(blockBytes, 1), countLength};
  const std::uint64_t ranges = search.ranges();
  MarkedRangeScanner own(search);
  const MarkedRangeScanner::Take direct = handedStraight(take);
  // Whether a lone LF ends lines is known once a range holds the file's first line end (the
  // first range, but in a file whose first line is longer): until then the ranges are searched
  // here, in order.
  FirstLineEnd firstEnd = FirstLineEnd::unknown;
  Stretch ends;
  std::uint64_t range = 0;
  while (range < ranges && firstEnd == FirstLineEnd::unknown)
    ends = joined(ends, own.scan(range++, firstEnd, direct), countLength);
  const unsigned helpers = helperThreadsFor(ranges - range);
  if (helpers == 0) {
    while (range < ranges) ends = joined(ends, own.scan(range++, firstEnd, direct), countLength);
  } else {
    ends = joined(ends, RangeHelpers(search, firstEnd, range, helpers).handInOrder(own, take),
                  countLength);
  }
  return countLength == 0 ? 0 : linesOfAtLeast(ends, end, countLength);
}

}  // namespace pc
