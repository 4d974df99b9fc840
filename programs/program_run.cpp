#include "programs/program_run.h"

#include <cstdio>
#include <exception>

#include "lib/frame/program_state.h"
#include "platform/program_end.h"
#include "platform/run_outcome.h"
#include "platform/scratch_files.h"

namespace kv {

RunResult runOnBackend(const std::function<std::unique_ptr<pc::Backend>()>& makeBackend,
                       pc::MachineOptions options, const std::function<void()>& body) {
  RunResult result;
  try {
    pc::Machine machine(makeBackend(), std::move(options));
    pc::installMachine(&machine);
    const kv::ProgramState state;
    try {
      body();
      result.status = machine.outcome.status();
    } catch (const pc::ProgramEnd& end) {
      // An end with a status of its own (a missing start-up file, a lost terminal) keeps it;
      // the closing path's 0 gives way to a failure noted on the way.
      result.status = end.status != pc::exit_status::normal ? end.status : machine.outcome.status();
    }
    result.message = machine.outcome.message();
  } catch (const std::exception& error) {
    result = {pc::exit_status::internal, std::string("internal error: ") + error.what()};
  } catch (...) {
    result = {pc::exit_status::internal, "internal error: unknown exception"};
  }
  // Whatever scratch file an owner did not get to remove on the way out goes now.
  pc::scratch_files::removeAll();
  return result;
}

int reportEnd(std::string_view program, const RunResult& result) {
  if (!result.message.empty()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 result.message.c_str());
  }
  return result.status;
}

}  // namespace kv
