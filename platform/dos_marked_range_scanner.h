#pragma once
// One range of a text file searched for the lines that begin with a mark, and for its line ends
// when the search counts lines: the file is cut into ranges of equal size, and each scanner (one
// per thread) finds the marked lines that start in the ranges it is given, with the forward
// reader's line ends. A line that starts in a range is that range's, however far it runs on.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/dos_marked_line_ends.h"
#include "platform/dos_streams.h"
#include "platform/page_block.h"

namespace pc {

// What the scans of one file share.
struct MarkedSearch {
  int fd;
  std::uint64_t end;      // the bytes searched: [0, end)
  std::string_view mark;  // none: only the count
  LineCut cut;
  std::size_t rangeBytes;
  std::size_t countLength;  // the length of the lines counted; 0: no count

  std::uint64_t ranges() const { return (end + rangeBytes - 1) / rangeBytes; }
};

class MarkedRangeScanner {
 public:
  // Returns false to stop the range's search there.
  using Take = std::function<bool(const CutLine&)>;

  explicit MarkedRangeScanner(const MarkedSearch& search);

  // Gives `take` each marked line that starts in range `index`, in file order (its text valid
  // during the call), and returns the range's line ends when the search counts. `firstEnd` is
  // the file's first line end as far as the ranges before told it; while it is unknown, a range
  // that holds it sets it.
  Stretch scan(std::uint64_t index, FirstLineEnd& firstEnd, const Take& take);

 private:
  static constexpr std::size_t noLine = ~std::size_t{0};

  std::size_t read(std::uint64_t at);
  void noteFirstLineEnd();
  std::size_t nextMarkedLineStart(std::size_t from, std::size_t stop) const;
  bool beginsLine(std::size_t at) const;
  std::size_t takeLine(std::size_t start, const Take& take, bool& going);
  bool takeLongLine(std::size_t start, std::size_t length, const Take& take);
  std::size_t textLength(const char* data, std::size_t size);

  const MarkedSearch& search_;
  FirstLineEnd firstEnd_ = FirstLineEnd::unknown;
  PageBlock buffer_;
  std::uint64_t base_ = 0;  // the file offset of the buffer's first byte
  std::size_t size_ = 0;    // the bytes read into the buffer
  std::string head_, tail_;
};

}  // namespace pc
