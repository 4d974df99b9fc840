#include "reader/matching_lines.h"

#include <algorithm>
#include <cstring>

#include "reader/cp437_upper.h"
#include "reader/line_ends.h"

namespace kv {

MatchingLines::MatchingLines(pc::BinaryInput& file, std::string needle)
    : file_(file),
      needle_(std::move(needle)),
      crLfFinder_(needle_, crLfEnds),
      lfFinder_(needle_, lfEnds),
      buffer_(blockBytes + pieceBytes + needle_.size(), '\0') {}

bool MatchingLines::endsLine(char c) const {
  return c == carriageReturn || (c == lineFeed && ends_ == Ends::lf);
}

void MatchingLines::decideEnds(std::string_view bytes) {
  if (ends_ != Ends::undecided) return;
  const auto end = bytes.find_first_of("\r\n");
  if (end != std::string_view::npos) ends_ = bytes[end] == lineFeed ? Ends::lf : Ends::crLf;
}

// Where the whole lines from `from` end in the buffer: after the last line end (with the LF of a
// CR LF), or `from` when no line ends there.
std::size_t MatchingLines::completeLinesEnd(std::size_t from) const {
  if (ends_ == Ends::undecided) return from;
  std::size_t end = filled_;
  while (end > from && !endsLine(buffer_[end - 1])) --end;
  if (end > from && buffer_[end - 1] == carriageReturn && end < filled_ &&
      buffer_[end] == lineFeed) {
    ++end;
  }
  return end;
}

std::uint64_t MatchingLines::lineEndsIn(std::string_view bytes) const {
  const auto count = [&](char c) {
    return static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), c));
  };
  if (ends_ == Ends::crLf) return count(carriageReturn);
  // LF ends lines, and so does a CR that no LF follows.
  std::uint64_t ends = count(lineFeed);
  for (std::size_t at = bytes.find(carriageReturn); at != std::string_view::npos;
       at = bytes.find(carriageReturn, at + 1)) {
    if (at + 1 >= bytes.size() || bytes[at + 1] != lineFeed) ++ends;
  }
  return ends;
}

void MatchingLines::offer(std::string_view line) {
  const FoldedFinder& finder = ends_ == Ends::lf ? lfFinder_ : crLfFinder_;
  if (lineReported_ || !finder.occursIn(line)) return;
  // The line as the screen shows it (in a CR LF file a lone LF is left out), then the exact test.
  shown_.clear();
  for (const char c : line) {
    if (c != lineFeed) shown_.push_back(c);
  }
  if (toUpperCp437(shown_).find(needle_) == std::string::npos) return;
  lineReported_ = true;
  (*found_)(line_, shown_);
}

void MatchingLines::walkLines(std::size_t from, std::size_t to) {
  const std::string_view bytes(buffer_.data() + from, to - from);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = start;
    while (end < bytes.size() && !endsLine(bytes[end])) ++end;
    offer(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == carriageReturn && start < bytes.size() && bytes[start] == lineFeed) ++start;
    ++line_;
    lineReported_ = false;
  }
}

void MatchingLines::scan(const std::function<void(std::uint64_t, std::string_view)>& found) {
  found_ = &found;
  std::size_t lineStart = 0;
  while (!atEnd_) {
    std::memmove(buffer_.data(), buffer_.data() + lineStart, filled_ - lineStart);
    filled_ -= lineStart;
    lineStart = 0;
    const std::size_t got = file_.read(buffer_.data() + filled_, blockBytes);
    atEnd_ = got == 0;
    if (skipLf_ && got > 0 && buffer_[filled_] == lineFeed) {
      // The LF of a CR LF that the last block ended in; nothing of a line is held before it.
      lineStart = filled_ + 1;
    }
    skipLf_ = false;
    decideEnds(std::string_view(buffer_.data() + filled_, got));
    filled_ += got;
    const std::size_t whole = completeLinesEnd(lineStart);
    const std::string_view lines(buffer_.data() + lineStart, whole - lineStart);
    const FoldedFinder& finder = ends_ == Ends::lf ? lfFinder_ : crLfFinder_;
    if (!lines.empty()) {
      if (lineReported_ || needle_.size() < 2 || finder.occursIn(lines)) {
        walkLines(lineStart, whole);
      } else {
        line_ += lineEndsIn(lines);
      }
      skipLf_ = !atEnd_ && buffer_[whole - 1] == carriageReturn && whole == filled_;
    }
    lineStart = whole;
    if (atEnd_) {
      if (lineStart < filled_)
        offer(std::string_view(buffer_.data() + lineStart, filled_ - lineStart));
      break;
    }
    // A line too long to hold: look at it piece by piece, keeping the needle's length of overlap.
    while (filled_ - lineStart > pieceBytes) {
      offer(std::string_view(buffer_.data() + lineStart, pieceBytes));
      lineStart += pieceBytes - (needle_.size() - 1);
    }
  }
}

}  // namespace kv
