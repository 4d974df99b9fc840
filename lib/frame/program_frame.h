#pragma once
// Start-up, the main-screen frame and the end of a run, shared by the three programs.

#include <string>
#include <string_view>

#include "platform/program_end.h"

namespace kv {

struct ProgramIdentity {
  std::string versionText;
  std::string titleText;
  std::string helpFile;
  int titleBoxColumn;  // c
  int titleBoxWidth;   // w
  int titleColumn;     // t
};

ProgramIdentity readerIdentity();    // KATUL
ProgramIdentity mergerIdentity();    // BOLTEX
ProgramIdentity splitterIdentity();  // VINDAR

extern std::string versionText;
extern std::string commandLine;
extern int cpuClass;
extern double scrollPause;

using pc::ProgramEnd;  // thrown to end the run

// Steps 1-7 of the start-up sequence. withMouse: the reader and the merger.
void startUp(const ProgramIdentity& identity, bool withMouse);
int detectCpuClass();
void drawMainFrame(const ProgramIdentity& identity, std::string_view notice, int noticeShift);
[[noreturn]] void finishProgram(int errorCode, int errorAddress);
[[noreturn]] void closingPath();

}  // namespace kv
