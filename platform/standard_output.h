#pragma once
// The process's standard output: the one writer of the reports and answers of the runs without a
// terminal and of --help and --version. Report lines go out whole as each ends (writeLine), so a
// log shows every line as soon as it is done; long answers are formatted straight into the block
// buffer (blocks()) and go out in blocks of its size. Every line end is added here.
//
// A failed write is remembered, not reported where it happens: later output is dropped. close()
// at the end of the run writes what is held and closes the handle, as coreutils' close_stdout
// does, and tells whether anything failed on the way: a write, the final write or the close.
//
//   pc::standardOutput().writeLine("status: ok");
//   if (auto failure = pc::standardOutput().close()) ...  // "write error: No space left on device"

#include <optional>
#include <string>
#include <string_view>

#include "platform/output_blocks.h"

namespace pc {

class StandardOutput {
 public:
  explicit StandardOutput(int fd);
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // The text and its line end, written at once with what the blocks hold before it.
  void writeLine(std::string_view text);
  OutputBlocks& blocks() { return blocks_; }
  void flush() { blocks_.flush(); }
  bool failed() const { return failedOnce_; }  // a write or the close has failed

  // Writes what is held and closes the handle; the first failure as "write error: <reason>"
  // ("write error" when the host gave no reason), nothing when every byte went out. Later calls
  // write nothing and give the same answer.
  std::optional<std::string> close();

 private:
  bool drain(std::string_view bytes);
  void noteFailure(int errorNumber);

  int fd_;
  bool failedOnce_ = false;
  int errorNumber_ = 0;  // of the first failure; 0 when the host gave none
  OutputBlocks blocks_;
};

// The process's standard output, handle 1.
StandardOutput& standardOutput();

// Takes the numbers of standard input, output and error that the process was started without
// (`>&-`) with /dev/null opened the other way round, so each fails as a closed one would (writes
// to 1 and 2 with "Bad file descriptor") while no file the program opens later gets its number
// and a report line lands in it. Call once, first thing.
void holdClosedStandardHandles();

}  // namespace pc
