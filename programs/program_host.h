#pragma once
// Starting one of the suite's programs from main(): the command line is read first; --help,
// --version and usage errors end there, without touching the terminal or any file. Otherwise
// the program changes to the folders of -C, if any (one it cannot enter is a usage error), and
// runs, in the terminal or (runBatchProgram) without one.

#include <functional>
#include <string>
#include <string_view>

#include "programs/command_line.h"

namespace kv {

// Reads the command line; for a run, calls `start` with the options and returns its status.
int runCommand(int argc, char** argv, const ProgramDescription& program,
               const std::function<int(const ProgramOptions&)>& start);

// Runs `body` in the terminal on standard input and output: builds the machine with the DOS
// command tail, puts the terminal back on every way out, then writes the failure line.
int runInTerminal(std::string_view program, const std::string& commandTail,
                  const std::function<void()>& body);

}  // namespace kv
