#include "programs/program_host.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/run_outcome.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/working_folder.h"
#include "programs/program_run.h"

namespace kv {

int runCommand(int argc, char** argv, const ProgramDescription& program,
               const std::function<int(const ProgramOptions&)>& start) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedCommandLine parsed = parseCommandLine(program, arguments);
  if (parsed.usageError)
    return reportEnd(program.name, {pc::exit_status::usage, *parsed.usageError});
  if (parsed.options.help || parsed.options.version) {
    const std::string text = parsed.options.help ? usageText(program) : versionText(program);
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? pc::exit_status::normal : pc::exit_status::failed;
  }
  for (const std::string& folder : parsed.options.folders) {
    if (const auto reason = pc::enterWorkingFolder(folder)) {
      return reportEnd(program.name,
                       {pc::exit_status::usage, "cannot work in " + folder + ": " + *reason});
    }
  }
  return start(parsed.options);
}

int runInTerminal(std::string_view program, const std::string& commandTail,
                  const std::function<void()>& body) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return reportEnd(program,
                     {pc::exit_status::usage, "standard input and output must be a terminal"});
  }
  if (!pc::TerminalBackend::terminalTypeUsable()) {
    return reportEnd(program, {pc::exit_status::usage,
                               "TERM is unset or dumb; a full-screen terminal is needed"});
  }
  pc::MachineOptions options;
  options.rows = 25;
  options.commandLine = commandTail;
  const auto terminal = [] {
    return std::make_unique<pc::TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
  };
  return reportEnd(program, runOnBackend(terminal, std::move(options), body));
}

}  // namespace kv
