#include "merger/progress_line.h"

#include "merger/update_file.h"
#include "platform/machine.h"

namespace kv {

namespace {
constexpr int progressColumn = 41;
}

void ProgressLine::lineRead() {
  const double percent = progressPercent(firstLineLength_, ++linesRead_, fileSize_);
  const int shown = progressShown(percent);
  if (shown == shown_) return;
  shown_ = shown;
  write(progressText(percent).c_str());
}

void ProgressLine::done() {
  write(progressDone);
}

void ProgressLine::write(const char* text) {
  auto& console = pc::machine().console;
  console.locate(row_, progressColumn);
  console.write(text);
  console.newLine();
}

}  // namespace kv
