#include "platform/dos_marked_range_scanner.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {
constexpr char cr = 13, lf = 10;
}  // namespace

MarkedRangeScanner::MarkedRangeScanner(const MarkedSearch& search)
    : search_(search),
      // The range, the two bytes before it (which tell a line start) and a mark that starts in
      // its last byte, or the byte after it (which makes a CR at its end a CR LF).
      buffer_(search.rangeBytes + std::max<std::size_t>(search.mark.size(), 1) + 2) {}

Stretch MarkedRangeScanner::scan(std::uint64_t index, FirstLineEnd& firstEnd, const Take& take) {
  firstEnd_ = firstEnd;
  const std::uint64_t from = index * search_.rangeBytes;
  const std::uint64_t to = std::min(search_.end, from + search_.rangeBytes);
  base_ = from < 2 ? 0 : from - 2;
  size_ = read(base_);
  if (firstEnd_ == FirstLineEnd::unknown) noteFirstLineEnd();
  std::size_t at = static_cast<std::size_t>(from - base_);
  const auto stop = static_cast<std::size_t>(to - base_);
  // The line ends first: a long marked line is read on over the buffer.
  Stretch ends;
  if (search_.countLength > 0)
    ends = lineEndsIn(buffer_.data(), size_, at, stop, base_, firstEnd_ == FirstLineEnd::lf,
                      search_.countLength);
  bool going = !search_.mark.empty();
  while (going) {
    const std::size_t start = nextMarkedLineStart(at, stop);
    if (start == noLine) break;
    const std::size_t after = takeLine(start, take, going);
    if (after == noLine) break;
    // A text end at the start: an empty line, where the mark stood on its line end.
    at = std::max(after, start + 1);
  }
  firstEnd = firstEnd_;
  return ends;
}

// Reads the file from `at` into the buffer, as much as it holds; the bytes read.
std::size_t MarkedRangeScanner::read(std::uint64_t at) {
  const auto size =
      static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), search_.end - at));
  readTextExactly(search_.fd, buffer_.data(), size, at);
  return size;
}

// The first CR or LF of the file decides whether a lone LF ends lines too; the ranges before
// held neither, so the first in the buffer is the file's first.
void MarkedRangeScanner::noteFirstLineEnd() {
  const void* firstCr = std::memchr(buffer_.data(), cr, size_);
  const void* firstLf = std::memchr(buffer_.data(), lf, size_);
  if (firstLf != nullptr && (firstCr == nullptr || firstLf < firstCr)) {
    firstEnd_ = FirstLineEnd::lf;
  } else if (firstCr != nullptr) {
    firstEnd_ = FirstLineEnd::cr;
  }
}

// The first place in [from, stop) of the buffer where the whole mark stands at a line start.
std::size_t MarkedRangeScanner::nextMarkedLineStart(std::size_t from, std::size_t stop) const {
  const std::string_view mark = search_.mark;
  if (size_ < mark.size()) return noLine;
  const std::size_t last = std::min(stop, size_ - mark.size() + 1);
  const char* data = buffer_.data();
  // The mark's first byte is looked for (memchr outruns a search for the whole mark), then the
  // rest of it.
  for (std::size_t at = from; at < last; ++at) {
    const void* hit = std::memchr(data + at, mark[0], last - at);
    if (hit == nullptr) return noLine;
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    if (std::memcmp(data + at, mark.data(), mark.size()) == 0 && beginsLine(at)) return at;
  }
  return noLine;
}

// Whether the byte at `at` of the buffer is the first of a line: the file's first, or one after
// a CR, after the LF of a CR LF, or after a lone LF where lone LFs end lines.
bool MarkedRangeScanner::beginsLine(std::size_t at) const {
  if (at == 0) return true;  // only at the file's start: the buffer holds two bytes before
  const char before = buffer_[at - 1];
  if (before == cr) return buffer_[at] != lf;  // an LF there is the CR's own
  if (before != lf) return false;
  return (at >= 2 && buffer_[at - 2] == cr) || firstEnd_ == FirstLineEnd::lf;
}

// Gives `take` the line at `start` of the buffer when it holds the whole mark, and sets `going`
// to what take said. Returns where its text stops in the buffer, or noLine when it runs on past
// the buffer (then read to its end, over the buffer, and the range has no line after it).
std::size_t MarkedRangeScanner::takeLine(std::size_t start, const Take& take, bool& going) {
  const char* text = buffer_.data() + start;
  const std::size_t room = size_ - start;
  const std::size_t length = textLength(text, room);
  if (length == room && base_ + size_ < search_.end) {
    going = takeLongLine(start, length, take);
    return noLine;
  }
  // A mark with a line end in it matches across the end of a line that does not hold it.
  if (length < search_.mark.size()) return start + length;
  const LineCut cut = search_.cut;
  if (length <= cut.keptBytes) {
    going = take(CutLine{{text, length}, false});
  } else {
    head_.assign(text, cut.keptBytes);
    head_.append(text + length - cut.tailBytes, cut.tailBytes);
    going = take(CutLine{head_, true});
  }
  return start + length;
}

// The line at `start` of the buffer, its first `length` bytes there, read on to its end.
bool MarkedRangeScanner::takeLongLine(std::size_t start, std::size_t length, const Take& take) {
  const LineCut cut = search_.cut;
  const std::string_view first(buffer_.data() + start, length);
  head_.assign(first.substr(0, std::min(length, cut.keptBytes)));
  tail_.assign(first.substr(length - std::min(length, cut.tailBytes)));
  std::uint64_t total = length;
  for (std::uint64_t at = base_ + size_; at < search_.end;) {
    const std::size_t size = read(at);
    const std::string_view piece(buffer_.data(), textLength(buffer_.data(), size));
    head_.append(piece.substr(0, std::min(piece.size(), cut.keptBytes - head_.size())));
    tail_.append(piece.substr(piece.size() - std::min(piece.size(), cut.tailBytes)));
    if (tail_.size() > cut.tailBytes) tail_.erase(0, tail_.size() - cut.tailBytes);
    at += piece.size();
    total += piece.size();
    if (piece.size() < size) break;
  }
  size_ = 0;  // the buffer holds no longer what the range read
  const bool longer = total > cut.keptBytes;
  if (longer) head_ += tail_;
  return take(CutLine{head_, longer});
}

// How many of the first `size` bytes at `data` are text of the line they begin.
std::size_t MarkedRangeScanner::textLength(const char* data, std::size_t size) {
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

}  // namespace pc
