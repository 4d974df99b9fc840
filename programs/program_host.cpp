#include "programs/program_host.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/program_end.h"
#include "platform/terminal/terminal_backend.h"

namespace pc {

namespace {

constexpr int notATerminalStatus = 2;
constexpr int internalErrorStatus = 70;  // EX_SOFTWARE

// The command-line tail as DOS passes it: a leading blank before the arguments, if any.
std::string commandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail += ' ';
    tail += argv[i];
  }
  return tail;
}

std::string programName(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "program";
  const std::string path = argv[0];
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int runProgram(int argc, char** argv, const std::function<void()>& body) {
  const std::string name = programName(argc, argv);
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", name.c_str());
    return notATerminalStatus;
  }
  if (!TerminalBackend::terminalTypeUsable()) {
    std::fprintf(stderr, "%s: TERM is unset or dumb; a full-screen terminal is needed\n",
                 name.c_str());
    return notATerminalStatus;
  }
  MachineOptions options;
  options.videoMode = TerminalBackend::wantsMonochrome() ? 7 : 3;
  options.rows = 25;
  options.commandLine = commandTail(argc, argv);
  std::string failure;
  int status = 0;
  try {
    // The machine owns the back end; leaving this block by any road restores the terminal
    // before anything is printed.
    Machine machine(std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO),
                    std::move(options));
    installMachine(&machine);
    try {
      body();
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown exception";
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "%s: internal error: %s\n", name.c_str(), failure.c_str());
    return internalErrorStatus;
  }
  return status;
}

}  // namespace pc
