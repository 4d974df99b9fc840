#pragma once
// Runs one of the suite's programs in the terminal: builds the machine from the command line and
// the settings, installs it, runs the program's main body and puts the terminal back on every
// way out. Returns the exit status for main().

#include <functional>

namespace pc {

int runProgram(int argc, char** argv, const std::function<void()>& body);

}  // namespace pc
