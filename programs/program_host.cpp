/*
 * Carries a program from the arguments of main() to its exit status. runCommand parses the command
 * line, runParsed settles errors, --help, --version and folder changes before it calls the start
 * function, and endOutput closes standard output last. The status travels back through them as an
 * int, and reportEnd prints a message where a step has one. A start function that needs the screen
 * goes through runInTerminal, which checks the terminal before a machine is built on it.
 */
#include "programs/program_host.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/run_outcome.h"
#include "platform/standard_output.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/working_folder.h"
#include "programs/program_run.h"

namespace kv {

namespace {

int runParsed(const ParsedCommandLine& parsed, const ProgramDescription& program,
              const std::function<int(const ProgramOptions&)>& start) {
  // Tested before --help and --version, so a command line that has both an error and one of these
  // ends as an error.
  if (parsed.usageError)
    return reportEnd(program.name, {pc::exit_status::usage, *parsed.usageError});
  if (parsed.options.help || parsed.options.version) {
    pc::standardOutput().writeLine(parsed.options.help ? usageText(program) : versionText(program));
    return pc::exit_status::normal;
  }
  for (const std::string& folder : parsed.options.folders) {
    if (const auto reason = pc::enterWorkingFolder(folder)) {
      return reportEnd(program.name,
                       {pc::exit_status::usage, "cannot work in " + folder + ": " + *reason});
    }
  }
  return start(parsed.options);
}

// Standard output is closed once the run has ended, as coreutils' close_stdout closes it. Output
// that could not be written fails the run with status 1 at least; a higher status the run ended
// with already (a usage error, a refusal, an internal error, katul's 2) stays.
int endOutput(std::string_view program, int status) {
  const auto failure = pc::standardOutput().close();
  if (!failure) return status;
  return reportEnd(program, {std::max(status, pc::exit_status::failed), *failure});
}

}  // namespace

int runCommand(int argc, char** argv, const ProgramDescription& program,
               const std::function<int(const ProgramOptions&)>& start) {
  pc::holdClosedStandardHandles();
  // With argc 0 both ends of the range are argv and the list is empty; otherwise argv[0] is left
  // out. The views point into argv and copy no text.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // runParsed is an argument here, so the whole run is over before endOutput closes the output it
  // wrote to.
  return endOutput(program.name, runParsed(parseCommandLine(program, arguments), program, start));
}

int runInTerminal(std::string_view program, const std::string& commandTail,
                  const std::function<void()>& body) {
  // Redirecting either one is enough to end here, before the back end is made.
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
