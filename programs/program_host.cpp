#include "programs/program_host.h"

#include <unistd.h>

#include <memory>
#include <string>

#include "platform/run_outcome.h"
#include "platform/terminal/terminal_backend.h"
#include "programs/program_run.h"

namespace pc {

namespace {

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
    return reportEnd(name, {exit_status::usage, "standard input and output must be a terminal"});
  }
  MachineOptions options;
  options.videoMode = TerminalBackend::wantsMonochrome() ? 7 : 3;
  options.rows = 25;
  options.commandLine = commandTail(argc, argv);
  const auto terminal = [] {
    return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
  };
  return reportEnd(name, runOnBackend(terminal, std::move(options), body));
}

}  // namespace pc
