// The lines of a text file that begin with a mark, found by searching large blocks for the mark
// and taking only the hits that stand at a line start, with the forward reader's line ends.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

constexpr char cr = 13, lf = 10;

class MarkedLineFinder {
 public:
  MarkedLineFinder(int fd, std::uint64_t end, std::string_view mark, LineCut cut,
                   std::size_t blockBytes)
      : fd_(fd),
        end_(end),
        mark_(mark),
        cut_(cut),
        // Room for a whole mark and the two bytes before it, whatever block size is asked for.
        buffer_(std::max(blockBytes, mark.size() + 3)) {}

  void find(const std::function<void(const CutLine&)>& take) {
    std::uint64_t searched = 0;  // every mark that starts before this has been seen
    while (searched + mark_.size() <= end_) {
      // The block holds the two bytes before the search's start, which tell a line start.
      const std::uint64_t base = searched < 2 ? 0 : searched - 2;
      const std::size_t size = read(base);
      if (firstEnd_ == FirstLineEnd::unknown) noteFirstLineEnd(size);
      const std::uint64_t lineStart = nextMarkedLineStart(base, size, searched);
      if (lineStart == noLine) {
        if (base + size == end_) return;
        searched = base + size - (mark_.size() - 1);
        continue;
      }
      // A text end at the start: an empty line, where the mark stood on its line end.
      searched = std::max(takeLine(lineStart, take), lineStart + 1);
    }
  }

 private:
  static constexpr std::uint64_t noLine = ~std::uint64_t{0};

  // Reads the block at `base` into the buffer; its size.
  std::size_t read(std::uint64_t base) {
    const auto size =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), end_ - base));
    const ssize_t got = hostPread(fd_, buffer_.data(), size, static_cast<off_t>(base));
    if (got < 0) raiseHostError(errno, addr::readLine);
    if (static_cast<std::size_t>(got) < size) raiseError(err::inputPastEnd, addr::readLine);
    return size;
  }

  // The first CR or LF of the file decides whether a lone LF ends lines too.
  void noteFirstLineEnd(std::size_t size) {
    const void* firstCr = std::memchr(buffer_.data(), cr, size);
    const void* firstLf = std::memchr(buffer_.data(), lf, size);
    if (firstLf != nullptr && (firstCr == nullptr || firstLf < firstCr)) {
      firstEnd_ = FirstLineEnd::lf;
    } else if (firstCr != nullptr) {
      firstEnd_ = FirstLineEnd::cr;
    }
  }

  // The first mark in the block (at `base`, `size` bytes) at or after `from` that begins a line.
  std::uint64_t nextMarkedLineStart(std::uint64_t base, std::size_t size, std::uint64_t from) {
    const char* data = buffer_.data();
    auto at = static_cast<std::size_t>(from - base);
    // The mark's first byte is looked for (memchr outruns a search for the whole mark), then
    // the rest of it.
    while (at + mark_.size() <= size) {
      const void* hit = std::memchr(data + at, mark_[0], size - mark_.size() + 1 - at);
      if (hit == nullptr) return noLine;
      at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
      if (std::memcmp(data + at, mark_.data(), mark_.size()) == 0 && beginsLine(at))
        return base + at;
      ++at;
    }
    return noLine;
  }

  // Whether the byte at `at` of the block is the first of a line: the file's first, or one
  // after a CR, after the LF of a CR LF, or after a lone LF where lone LFs end lines.
  bool beginsLine(std::size_t at) const {
    if (at == 0) return true;  // only at the file's start: the block holds two bytes before
    const char before = buffer_[at - 1];
    if (before == cr) return buffer_[at] != lf;  // an LF there is the CR's own
    if (before != lf) return false;
    return (at >= 2 && buffer_[at - 2] == cr) || firstEnd_ == FirstLineEnd::lf;
  }

  // Where the text of the line that starts at `start` stops (its line end, or the file's end).
  // Returns that place, having given the line to `take` when it begins with the mark.
  std::uint64_t takeLine(std::uint64_t start, const std::function<void(const CutLine&)>& take) {
    head_.clear();
    tail_.clear();
    std::uint64_t at = start;
    for (;;) {
      if (at == end_) break;
      const std::size_t size = read(at);
      const std::size_t length = textLength(size);
      const std::string_view piece(buffer_.data(), length);
      head_.append(piece.substr(0, std::min(piece.size(), cut_.keptBytes - head_.size())));
      tail_.append(piece.substr(piece.size() - std::min(piece.size(), cut_.tailBytes)));
      if (tail_.size() > cut_.tailBytes) tail_.erase(0, tail_.size() - cut_.tailBytes);
      at += length;
      if (length < size) break;
    }
    const bool longer = at - start > cut_.keptBytes;
    if (longer) head_ += tail_;
    // A mark with a line end in it matches across the end of a line that does not hold it.
    if (std::string_view(head_).starts_with(mark_)) take(CutLine{head_, longer});
    return at;
  }

  // How many of the block's first `size` bytes are text of the line they begin.
  std::size_t textLength(std::size_t size) {
    const char* data = buffer_.data();
    const void* found = std::memchr(data, cr, size);
    std::size_t length =
        found == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(found) - data);
    if (firstEnd_ != FirstLineEnd::cr) {
      // A lone LF ends lines too, or may decide that it does as the file's first line end.
      if (const void* lineFeed = std::memchr(data, lf, length))
        length = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data);
    }
    if (firstEnd_ == FirstLineEnd::unknown && length < size)
      firstEnd_ = data[length] == lf ? FirstLineEnd::lf : FirstLineEnd::cr;
    return length;
  }

  int fd_;
  std::uint64_t end_;
  std::string_view mark_;
  LineCut cut_;
  FirstLineEnd firstEnd_ = FirstLineEnd::unknown;
  std::vector<char> buffer_;
  std::string head_, tail_;
};

}  // namespace

void findLinesBeginningWith(int fd, std::uint64_t end, std::string_view mark, LineCut cut,
                            const std::function<void(const CutLine&)>& take,
                            std::size_t blockBytes) {
  if (mark.empty()) return;
  MarkedLineFinder(fd, end, mark, cut, blockBytes).find(take);
}

}  // namespace pc
