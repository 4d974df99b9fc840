#include "reader/matching_lines.h"

#include <cstring>

#include "reader/cp437_upper.h"
#include "reader/line_ends.h"

namespace kv {

MatchingLines::MatchingLines(pc::BinaryInput& file, std::string needle, StartTest startTest)
    : file_(file),
      needle_(std::move(needle)),
      startTest_(std::move(startTest)),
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

namespace {

// How many bytes are c, eight at a time: the high bit of each byte equal to c, exactly.
std::uint64_t countOf(std::string_view bytes, char c) {
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(c);
  std::uint64_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    const std::uint64_t x = word ^ pattern;
    const std::uint64_t zero = ~(((x & low7) + low7) | x | low7);
    count += ((zero >> 7) * 0x0101010101010101ULL) >> 56;  // the sum of the marks
  }
  for (; i < bytes.size(); ++i) count += bytes[i] == c ? 1 : 0;
  return count;
}

}  // namespace

std::uint64_t MatchingLines::lineEndsIn(std::string_view bytes) const {
  const auto count = [&](char c) { return countOf(bytes, c); };
  if (ends_ == Ends::crLf) return count(carriageReturn);
  // LF ends lines, and so does a CR that no LF follows.
  std::uint64_t ends = count(lineFeed);
  for (std::size_t at = bytes.find(carriageReturn); at != std::string_view::npos;
       at = bytes.find(carriageReturn, at + 1)) {
    if (at + 1 >= bytes.size() || bytes[at + 1] != lineFeed) ++ends;
  }
  return ends;
}

// The finder's answer is exact for a needle of two bytes or more; a single byte is looked for here.
bool MatchingLines::holdsNeedle(std::string_view shown) const {
  if (needle_.size() != 1) return true;
  const auto wanted = static_cast<unsigned char>(needle_[0]);
  for (const char c : shown) {
    if (upperCp437(static_cast<unsigned char>(c)) == wanted) return true;
  }
  return false;
}

void MatchingLines::offer(std::string_view line) {
  const bool first = !lineOffered_;
  lineOffered_ = true;
  if (first) lineStart_ = origin_ + static_cast<std::uint64_t>(line.data() - buffer_.data());
  if (lineReported_ || !startAccepted_) return;
  // The line as the screen shows it: in a CR LF file a lone LF is left out.
  bool shownMade = false;
  const auto shown = [&]() -> std::string_view {
    if (ends_ == Ends::lf || std::memchr(line.data(), lineFeed, line.size()) == nullptr) {
      return line;
    }
    if (!shownMade) {
      shown_.clear();
      for (const char c : line) {
        if (c != lineFeed) shown_.push_back(c);
      }
      shownMade = true;
    }
    return shown_;
  };
  if (first && startTest_) {
    startAccepted_ = startTest_(shown());
    if (!startAccepted_) return;
  }
  const FoldedFinder& finder = ends_ == Ends::lf ? lfFinder_ : crLfFinder_;
  if (!finder.occursIn(line) || !holdsNeedle(shown())) return;
  lineReported_ = true;
  (*found_)(line_, shown());
}

void MatchingLines::endLine() {
  ++line_;
  lineReported_ = false;
  lineOffered_ = false;
  startAccepted_ = true;
}

std::size_t MatchingLines::lineEndAt(std::string_view bytes, std::size_t from) const {
  if (ends_ == Ends::crLf) {
    const void* end = std::memchr(bytes.data() + from, carriageReturn, bytes.size() - from);
    return end == nullptr ? bytes.size()
                          : static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data());
  }
  const auto end = bytes.find_first_of("\r\n", from);
  return end == std::string_view::npos ? bytes.size() : end;
}

void MatchingLines::lookAtLines(std::size_t from, std::size_t to) {
  const std::string_view bytes(buffer_.data(), to);
  const FoldedFinder& finder = ends_ == Ends::lf ? lfFinder_ : crLfFinder_;
  while (from < to) {
    // Windows of whole lines: only a window that may hold the needle is split into lines.
    std::size_t cut = to;
    if (to - from > windowBytes) {
      cut = std::min(to, lineEndAt(bytes, from + windowBytes) + 1);
      if (cut < to && bytes[cut - 1] == carriageReturn && bytes[cut] == lineFeed) ++cut;
    }
    const std::string_view window = bytes.substr(from, cut - from);
    if (lineReported_ || needle_.size() < 2 || finder.occursIn(window)) {
      walkLines(from, cut);
    } else {
      line_ += lineEndsIn(window);
      lineOffered_ = false;  // the window ends with a line end
      startAccepted_ = true;
    }
    from = cut;
  }
}

void MatchingLines::walkLines(std::size_t from, std::size_t to) {
  const std::string_view bytes(buffer_.data() + from, to - from);
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = lineEndAt(bytes, start);
    offer(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == carriageReturn && start < bytes.size() && bytes[start] == lineFeed) ++start;
    endLine();
  }
}

void MatchingLines::scan(const std::function<void(std::uint64_t, std::string_view)>& found) {
  found_ = &found;
  std::size_t lineStart = 0;
  while (!atEnd_) {
    std::memmove(buffer_.data(), buffer_.data() + lineStart, filled_ - lineStart);
    origin_ += lineStart;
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
    if (!lines.empty()) {
      lookAtLines(lineStart, whole);
      skipLf_ = !atEnd_ && buffer_[whole - 1] == carriageReturn && whole == filled_;
    }
    lineStart = whole;
    if (afterBlock_) afterBlock_();
    if (atEnd_) {
      if (lineStart < filled_)
        offer(std::string_view(buffer_.data() + lineStart, filled_ - lineStart));
      break;
    }
    // A line too long to hold: look at it piece by piece, keeping the needle's length of overlap.
    while (filled_ - lineStart > pieceBytes) {
      offer(std::string_view(buffer_.data() + lineStart, pieceBytes));
      lineStart += pieceBytes - (needle_.empty() ? 0 : needle_.size() - 1);
    }
  }
}

}  // namespace kv
