#include "programs/batch_run.h"

#include <memory>
#include <stdexcept>

#include "lib/frame/error_report.h"
#include "platform/headless/headless_backend.h"
#include "platform/run_time_error.h"
#include "platform/signal_owner.h"
#include "platform/standard_output.h"

namespace kv {

namespace {

// Longer than all the pauses a run may take together; a wait for a key with no keyboard runs
// past it at once or, polling, within moments of real time.
constexpr double keyWaitLimitSeconds = 3600;

struct NoKeyboard : std::runtime_error {
  NoKeyboard() : std::runtime_error("a key was awaited in a run without a terminal") {}
};

class BatchBackend : public pc::HeadlessBackend {
 public:
  BatchBackend() { setIdleLimit(keyWaitLimitSeconds); }
  void waitForInput(double seconds, pc::InputSink& sink) override {
    try {
      pc::HeadlessBackend::waitForInput(seconds, sink);
    } catch (const pc::ScriptExhausted&) {
      throw NoKeyboard();
    }
  }
};

}  // namespace

RunResult runBatch(std::string commandTail, const std::function<void()>& body) {
  pc::MachineOptions options;
  options.commandLine = std::move(commandTail);
  const pc::signal_owner::EndingCleanup cleanup;
  // A run-time error that leaves the body ends the run as one that the error report ends.
  const auto trapped = [&body] {
    try {
      body();
    } catch (const pc::RunTimeError& error) {
      kv::noteErrorOutcome(error.code);
    }
  };
  return runOnBackend([] { return std::make_unique<BatchBackend>(); }, std::move(options), trapped);
}

int runBatchProgram(std::string_view program, std::string commandTail,
                    const std::function<void()>& body) {
  return reportEnd(program, runBatch(std::move(commandTail), body));
}

void writeReportLine(std::string_view line) {
  pc::standardOutput().writeLine(line);
}

}  // namespace kv
