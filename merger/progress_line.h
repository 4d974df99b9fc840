#pragma once
// The progress of one merge phase at its row, column 41: the estimate after every line read,
// " 100 %" when the phase is done. Only a change of the shown value touches the screen, and the
// estimate is worked out only for lines near the next change, so it costs next to nothing.

#include <cstdint>

namespace kv {

class ProgressLine {
 public:
  ProgressLine(int row, std::uint64_t firstLineLength, std::uint64_t fileSize)
      : row_(row), firstLineLength_(firstLineLength), fileSize_(fileSize) {}

  void lineRead();  // one more line: the estimate
  // `lines` read in all (no fewer than already counted): the estimate, as after each of them.
  void linesReadSoFar(std::uint64_t lines);
  void done();  // " 100 %"

 private:
  void write(const char* text);
  void planNextCheck();
  int row_;
  std::uint64_t firstLineLength_;
  std::uint64_t fileSize_;
  std::uint64_t linesRead_ = 0;
  std::uint64_t nextCheck_ = 0;  // no line before this one can change the shown value
  int shown_ = -1;
};

// " 100 %" at a phase's row, also where the phase did not run.
void writeProgressDone(int row);

}  // namespace kv
