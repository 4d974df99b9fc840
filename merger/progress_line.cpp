#include "merger/progress_line.h"

#include <algorithm>
#include <limits>

#include "merger/update_file.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr int progressColumn = 41;

// The six characters of the estimate; the cursor then goes to the start of the next row.
void writeAtProgress(int row, const char* text) {
  auto& console = pc::machine().console;
  console.locate(row, progressColumn);
  console.write(text);
  console.newLine();
}

}  // namespace

void ProgressLine::lineRead() {
  linesReadSoFar(linesRead_ + 1);
}

void ProgressLine::linesReadSoFar(std::uint64_t lines) {
  if (lines <= linesRead_) return;
  linesRead_ = lines;
  if (linesRead_ < nextCheck_) return;
  const double percent = progressPercent(firstLineLength_, linesRead_, fileSize_);
  const int shown = progressShown(percent);
  if (shown == shown_) return;
  shown_ = shown;
  write(progressText(percent).c_str());
  planNextCheck();
}

// The estimate grows with the lines read, by firstLineLength / fileSize x 100 a line; the shown
// value cannot change before the estimate reaches its next half. Two lines of margin cover the
// rounding of the floating-point arithmetic.
void ProgressLine::planNextCheck() {
  const double step = progressPercent(firstLineLength_, 1, fileSize_);
  if (step <= 0 || shown_ >= progressShown(std::numeric_limits<double>::infinity())) {
    nextCheck_ = std::numeric_limits<std::uint64_t>::max();
    return;
  }
  const double firstPossible = (shown_ + 0.5) / step - 2;
  nextCheck_ =
      firstPossible > 1e18
          ? std::numeric_limits<std::uint64_t>::max()
          : std::max(linesRead_ + 1, static_cast<std::uint64_t>(std::max(firstPossible, 0.0)));
}

void ProgressLine::done() {
  writeProgressDone(row_);
}

void ProgressLine::write(const char* text) {
  writeAtProgress(row_, text);
}

void writeProgressDone(int row) {
  writeAtProgress(row, progressDone);
}

}  // namespace kv
