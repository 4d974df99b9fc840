// VINDAR, the master directory splitter.
#include <array>

#include "lib/frame/program_frame.h"
#include "platform/run_outcome.h"
#include "programs/batch_run.h"
#include "programs/program_host.h"
#include "programs/program_run.h"
#include "splitter/batch_split.h"
#include "splitter/splitter.h"

namespace {

// Const where constexpr would not compile: jsonOption is only declared extern, so its value is no
// constant expression here.
const std::array<kv::OptionDefinition, 2> vindarOptions{{
    {"--batch", "", "split with the saved settings, without a terminal",
     [](kv::ProgramOptions& o, std::string_view) { o.batch = true; }},
    kv::jsonOption,
}};

// The description keeps a span over vindarOptions, not a copy, so the array has to exist as long
// as the description does.
const kv::ProgramDescription description{
    "vindar", "Splits an RBBS/FMS master directory into one sub-file for each category.",
    vindarOptions, "3 refused to run (too few FILES)"};

// The format is settled before the run and captured by value. Start-up comes before the split, the
// same order as in the terminal run.
int runBatch(const kv::ProgramOptions& options) {
  const auto format = options.json ? kv::ReportFormat::json : kv::ReportFormat::text;
  return kv::runBatchProgram(description.name, options.commandTail, [format] {
    kv::startUp(kv::splitterIdentity());
    kv::runBatchSplit(format, kv::writeReportLine);
  });
}

}  // namespace

int main(int argc, char** argv) {
  return kv::runCommand(argc, argv, description, [](const kv::ProgramOptions& options) {
    // Tested first, so --json together with --batch only selects the format, while --json alone
    // falls through to the usage error.
    if (options.batch) return runBatch(options);
    if (options.json)
      return kv::reportEnd(description.name, {pc::exit_status::usage, "--json needs --batch"});
    return kv::runInTerminal(description.name, options.commandTail, [] {
      kv::startUp(kv::splitterIdentity());
      kv::runSplitter();
    });
  });
}
