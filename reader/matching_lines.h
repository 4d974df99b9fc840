#pragma once
// The lines of a directory file that hold a text as the browser's search sees it: letters folded
// to capitals (reader/cp437_upper.h), a lone LF inside a CR LF line left out as on the screen.
// Line ends follow the text layer's rule: CR ends a line (an LF right after it goes with it), and
// a lone LF ends lines too when the file's first line end is one.
//
// The file is read in large blocks and their whole lines are first looked at together, a window
// of about windowBytes at a time; only a window that may hold the text is split into lines, so a
// scan runs at about the speed of the disk. A line longer than pieceBytes is looked at in pieces of
// that size that overlap by the text's length, so no match is lost and memory stays flat whatever
// the file; such a line is reported once, with the first piece that holds the text.
//
// An empty text is held by every line. A start test, where given, must also accept the line's
// start (its first piece, as shown), e.g. the date columns of an entry line.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "reader/folded_finder.h"

namespace kv {

class MatchingLines {
 public:
  static constexpr std::size_t blockBytes = 1 << 20;
  static constexpr std::size_t pieceBytes = 1 << 20;
  static constexpr std::size_t windowBytes = 16 << 10;

  using StartTest = std::function<bool(std::string_view)>;

  // needle: folded to capitals. startTest: none, or the test of each line's start.
  MatchingLines(pc::BinaryInput& file, std::string needle, StartTest startTest = {});

  // Calls `found` with the number (from 1) and the shown bytes of each line that holds the
  // needle, in file order. Read failures raise their run-time errors.
  void scan(const std::function<void(std::uint64_t, std::string_view)>& found);
  // Called after each block is looked at, e.g. to look for a key; it may raise to end the scan.
  void afterEachBlock(std::function<void()> hook) { afterBlock_ = std::move(hook); }
  // While `found` runs: where in the file the reported line begins.
  std::uint64_t lineOffset() const { return lineStart_; }

 private:
  enum class Ends { undecided, crLf, lf };
  bool endsLine(char c) const;
  void decideEnds(std::string_view bytes);
  std::size_t completeLinesEnd(std::size_t from) const;
  std::uint64_t lineEndsIn(std::string_view bytes) const;
  std::size_t lineEndAt(std::string_view bytes, std::size_t from) const;
  void lookAtLines(std::size_t from, std::size_t to);
  void walkLines(std::size_t from, std::size_t to);
  void offer(std::string_view line);
  bool holdsNeedle(std::string_view shown) const;
  void endLine();

  pc::BinaryInput& file_;
  std::string needle_;
  StartTest startTest_;
  FoldedFinder crLfFinder_, lfFinder_;
  Ends ends_ = Ends::undecided;
  std::string buffer_;
  std::size_t filled_ = 0;
  std::uint64_t origin_ = 0;     // the file offset of the buffer's first byte
  std::uint64_t lineStart_ = 0;  // the file offset of the line being read
  bool atEnd_ = false;
  bool skipLf_ = false;        // the last line ended with the buffer's last byte, a CR
  std::uint64_t line_ = 1;     // the number of the line being read
  bool lineReported_ = false;  // a piece of the line being read was reported
  bool lineOffered_ = false;   // a piece of the line being read was looked at
  bool startAccepted_ = true;  // the start test's answer for the line being read
  std::string shown_;
  const std::function<void(std::uint64_t, std::string_view)>* found_ = nullptr;
  std::function<void()> afterBlock_;
};

}  // namespace kv
