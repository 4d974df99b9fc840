#pragma once
// Start-up, the main-screen frame and the end of a run, shared by the three programs.

#include <string>
#include <string_view>

#include "lib/input/mouse.h"
#include "lib/screen/run_scoped.h"
#include "platform/program_end.h"

namespace kv {

struct ProgramIdentity {
  std::string versionText;
  std::string titleText;
  std::string helpFile;
  int titleBoxColumn;       // left column of the red title box (rows 2-4)
  int titleBoxWidth;        // inner width of the title box
  int titleColumn;          // column where the title text starts, on row 3
  bool hidesMouseOnFinish;  // the reader hides the mouse cursor before its last screens
};

ProgramIdentity readerIdentity();    // KATUL
ProgramIdentity mergerIdentity();    // BOLTEX
ProgramIdentity splitterIdentity();  // VINDAR

// What the frame keeps for the run: the reader's processor class and scroll pause, and whether
// the mouse is hidden at the end.
struct FrameState {
  int cpuClass = 0;
  double scrollPause = 0;
  bool hideMouseOnFinish = false;
};

using FrameStateScope = RunScoped<FrameState>;

inline FrameState& frameState() {
  return FrameStateScope::current();
}

using pc::ProgramEnd;  // thrown to end the run

// Prepares a run: whether the mouse is hidden at the end, and an empty window stack. The video
// state and the command line are the machine's. The error trap is the handler the program runs
// its whole body under (runTrapped, or the splitter's own).
void startUp(const ProgramIdentity& identity);
// 86, 286, 386 or 486 from the flags register; 486 on processors other than x86.
int detectCpuClass();
double scrollPauseFor(int processorClass);  // 0.1, 0.2 or 0.3 seconds
void measureScrollPause();                  // the reader: sets cpuClass and scrollPause
void drawMainFrame(const ProgramIdentity& identity, std::string_view notice, int noticeShift);
// The reader hides the run's mouse pointer first; a non-zero code shows the error report.
[[noreturn]] void finishProgram(Mouse& mouse, int errorCode, int errorAddress);
[[noreturn]] void closingPath();

}  // namespace kv
