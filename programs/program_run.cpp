#include "programs/program_run.h"

#include <cstdio>
#include <exception>

#include "platform/program_end.h"
#include "platform/run_outcome.h"
#include "platform/scratch_files.h"

namespace pc {

RunResult runOnBackend(const std::function<std::unique_ptr<Backend>()>& makeBackend,
                       MachineOptions options, const std::function<void()>& body) {
  RunResult result;
  try {
    Machine machine(makeBackend(), std::move(options));
    installMachine(&machine);
    try {
      body();
      result.status = machine.outcome.status();
    } catch (const ProgramEnd& end) {
      // An end with a status of its own (a missing start-up file, a lost terminal) keeps it;
      // the closing path's 0 gives way to a failure noted on the way.
      result.status = end.status != exit_status::normal ? end.status : machine.outcome.status();
    }
    result.message = machine.outcome.message();
  } catch (const std::exception& error) {
    result = {exit_status::internal, std::string("internal error: ") + error.what()};
  } catch (...) {
    result = {exit_status::internal, "internal error: unknown exception"};
  }
  // Whatever scratch file an owner did not get to remove on the way out goes now.
  scratch_files::removeAll();
  return result;
}

int reportEnd(std::string_view program, const RunResult& result) {
  if (!result.message.empty()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 result.message.c_str());
  }
  return result.status;
}

}  // namespace pc
