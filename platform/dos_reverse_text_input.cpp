// Text input from the end: the lines of a file from the last to the first, cut from large blocks
// read backwards, with the line ends of the forward reader (platform/dos_text_input.cpp).
#include <string.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

constexpr char cr = 13, lf = 10;

class HostReverseTextInput : public ReverseTextInput {
 public:
  HostReverseTextInput(int fd, std::uint64_t end, LineCut cut, std::size_t blockBytes)
      : fd_(fd),
        cut_(cut),
        blockBytes_(std::max<std::size_t>(blockBytes, 1)),
        // A block, and before it what is kept of the line it ends inside.
        buffer_(blockBytes_ + cut.keptBytes + 2),
        end_(end),
        heldFrom_(end),
        next_(end) {}
  ~HostReverseTextInput() override { close(); }

  bool previousLine(Line& line) override {
    if (fd_ < 0) raiseError(err::badFileNumber, addr::readLine);
    if (next_ == 0) return false;
    if (nextEnd_ != noStart) {
      // The usual case: the line's end is the CR found with the start of the line after it, and
      // its start is held.
      const char* const base = buffer_.data();
      const auto heldTo = static_cast<std::size_t>(nextEnd_ - heldFrom_);
      if (const void* found = ::memrchr(base, cr, heldTo)) {
        const auto lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - base);
        std::size_t start = lineEnd + 1;
        if (start < heldTo && base[start] == lf) ++start;
        if (heldTo - start <= cut_.keptBytes) {
          line = {{base + start, heldTo - start}, false};
          next_ = heldFrom_ + start;
          nextEnd_ = heldFrom_ + lineEnd;
          return true;
        }
      }
    }
    takeLine(line);
    return true;
  }

  // The search of the whole file reads ranges no larger than this reader's blocks.
  std::uint64_t forEachLineBeginningWithCounting(std::string_view mark,
                                                 const std::function<void(const CutLine&)>& take,
                                                 std::size_t length) override {
    if (fd_ < 0) raiseError(err::badFileNumber, addr::readLine);
    return findLinesBeginningWith(fd_, end_, mark, cut_, take,
                                  std::min(blockBytes_, DosFiles::searchRangeBytes),
                                  std::max<std::size_t>(length, 1));
  }

  void close() override {
    if (fd_ >= 0) hostClose(fd_);
    fd_ = -1;
  }

 private:
  static constexpr std::uint64_t noStart = ~std::uint64_t{0};

  // The line before next_, in any case: the file's last line, one that starts before the held
  // bytes, a long one, any line of a file where LF ends lines too.
  [[gnu::noinline]] void takeLine(Line& line) {
    if (firstEnd_ == FirstLineEnd::unknown) firstEnd_ = findFirstLineEnd();
    const std::uint64_t end = nextEnd_ != noStart ? nextEnd_ : textEndBefore(next_);
    const std::uint64_t start = textStart(end);
    if (start == noStart) {
      takeLongLine(end, line);
    } else {
      const auto length = static_cast<std::size_t>(end - start);
      line = {held(start, length), false};
      if (length > cut_.keptBytes) {
        cutLine_.assign(held(start, cut_.keptBytes));
        cutLine_.append(held(end - cut_.tailBytes, cut_.tailBytes));
        line = {cutLine_, true};
      }
      next_ = start;
    }
  }

  bool lfEndsLines() const { return firstEnd_ == FirstLineEnd::lf; }

  std::string_view held(std::uint64_t from, std::size_t length) const {
    return {buffer_.data() + (from - heldFrom_), length};
  }
  char heldByte(std::uint64_t at) const { return buffer_[at - heldFrom_]; }

  // The block before the held bytes, read in front of those of them from heldFrom_ to `keepTo`.
  void loadBefore(std::uint64_t keepTo) {
    const auto kept = static_cast<std::size_t>(keepTo - heldFrom_);
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes_, heldFrom_));
    std::memmove(buffer_.data() + size, buffer_.data(), kept);
    heldFrom_ -= size;
    readTextExactly(fd_, buffer_.data(), size, heldFrom_);
  }

  // Holds the byte at `at`, keeping the held bytes before `keepTo` (a few of them).
  void hold(std::uint64_t at, std::uint64_t keepTo) {
    while (heldFrom_ > at) loadBefore(keepTo);
  }

  // The first CR or LF of the file decides whether a lone LF ends lines too.
  FirstLineEnd findFirstLineEnd() {
    const std::uint64_t end = heldFrom_;
    for (std::uint64_t offset = 0; offset < end;) {
      const auto size =
          static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes_, end - offset));
      readTextExactly(fd_, buffer_.data(), size, offset);
      const void* firstCr = std::memchr(buffer_.data(), cr, size);
      const void* firstLf = std::memchr(buffer_.data(), lf, size);
      if (firstLf != nullptr && (firstCr == nullptr || firstLf < firstCr)) return FirstLineEnd::lf;
      if (firstCr != nullptr) return FirstLineEnd::cr;
      offset += size;
    }
    return FirstLineEnd::cr;  // no line end: one line, whichever ends it would have
  }

  // Where the text of the line that the line end before `at` ends stops; at the end of the file,
  // `at` itself when the file does not end with a line end.
  std::uint64_t textEndBefore(std::uint64_t at) {
    hold(at - 1, at);
    const char last = heldByte(at - 1);
    if (last == cr) return at - 1;
    if (last != lf) return at;
    if (at >= 2) {
      hold(at - 2, at);
      if (heldByte(at - 2) == cr) return at - 1 - 1;
    }
    return lfEndsLines() ? at - 1 : at;
  }

  // Where the last line end in [from, to) of the held bytes is: the offset of its last byte.
  std::uint64_t lastLineEndIn(std::uint64_t from, std::uint64_t to) const {
    const char* base = buffer_.data() + (from - heldFrom_);
    const auto size = static_cast<std::size_t>(to - from);
    const void* found = ::memrchr(base, lfEndsLines() ? lf : cr, size);
    if (lfEndsLines()) {
      // A CR after the last LF ends a line too.
      const char* after = found == nullptr ? base : static_cast<const char*>(found) + 1;
      if (const void* lastCr = ::memrchr(after, cr, static_cast<std::size_t>(base + size - after)))
        found = lastCr;
    }
    if (found == nullptr) return noStart;
    return from + static_cast<std::uint64_t>(static_cast<const char*>(found) - base);
  }

  // Where the text of the line ending at `end` starts, reading blocks before it as needed. A line
  // that runs back past what can be kept is left to takeLongLine(): noStart, with its last bytes
  // in tail_ and the line end before it found (lineEnd_, or noStart at the file's start), held
  // with the byte after it.
  std::uint64_t textStart(std::uint64_t end) {
    std::uint64_t searchTo = end;
    for (;;) {
      const std::uint64_t lineEnd = lastLineEndIn(heldFrom_, searchTo);
      if (lineEnd != noStart) {
        noteEndBefore(lineEnd);
        return startAfter(lineEnd, end);
      }
      if (heldFrom_ == 0) return 0;
      if (end - heldFrom_ > cut_.keptBytes) break;
      searchTo = heldFrom_;
      loadBefore(end);
    }
    tail_.assign(held(end - cut_.tailBytes, cut_.tailBytes));
    do {
      searchTo = heldFrom_;
      loadBefore(heldFrom_ + 1);
      lineEnd_ = lastLineEndIn(heldFrom_, searchTo);
    } while (lineEnd_ == noStart && heldFrom_ > 0);
    noteEndBefore(lineEnd_);
    return noStart;
  }

  // With CR alone ending lines, the line before the one whose line end is at `lineEnd` (or none,
  // noStart) ends at that CR; with LF too, where it ends is left to textEndBefore().
  void noteEndBefore(std::uint64_t lineEnd) { nextEnd_ = lfEndsLines() ? noStart : lineEnd; }

  // The text after the line end whose last byte found is at `lineEnd` (an LF after a CR is that
  // end's own).
  std::uint64_t startAfter(std::uint64_t lineEnd, std::uint64_t end) const {
    const std::uint64_t start = lineEnd + 1;
    if (!lfEndsLines() && start < end && heldByte(start) == lf) return start + 1;
    return start;
  }

  // The line ending at `end` whose end was found by textStart()'s long search: its first bytes
  // read again, its last ones from tail_.
  void takeLongLine(std::uint64_t end, Line& line) {
    const std::uint64_t start = lineEnd_ == noStart ? 0 : startAfter(lineEnd_, end);
    const auto length = std::min<std::uint64_t>(end - start, cut_.keptBytes);
    cutLine_.resize(static_cast<std::size_t>(length));
    readTextExactly(fd_, cutLine_.data(), cutLine_.size(), start);
    line = {cutLine_, end - start > cut_.keptBytes};
    if (line.cut) {
      cutLine_.append(tail_);
      line.text = cutLine_;
    }
    next_ = start;
  }

  int fd_;
  LineCut cut_;
  std::size_t blockBytes_;
  FirstLineEnd firstEnd_ = FirstLineEnd::unknown;
  std::vector<char> buffer_;
  std::uint64_t end_;
  std::uint64_t heldFrom_;           // the file offset of buffer_'s first byte
  std::uint64_t next_;               // where the line given last starts
  std::uint64_t nextEnd_ = noStart;  // where the text of the line before it ends, when known
  std::uint64_t lineEnd_ = noStart;  // the last byte of a long line's line end before it
  std::string tail_;                 // a long line's last bytes
  std::string cutLine_;              // a line cut, or a long one's first bytes read again
};

}  // namespace

std::unique_ptr<ReverseTextInput> makeReverseTextInput(int fd, std::uint64_t end, LineCut cut,
                                                       std::size_t blockBytes) {
  return std::make_unique<HostReverseTextInput>(fd, end, cut, blockBytes);
}

}  // namespace pc
