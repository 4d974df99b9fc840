// BOLTEX, the catalog file merger; with --batch MMYY, the month's updates merged into every
// entry without a terminal.
#include <array>

#include "merger/boltex_batch.h"
#include "merger/merger.h"
#include "platform/run_outcome.h"
#include "programs/batch_run.h"
#include "programs/program_host.h"

namespace {

// findOption searches the common options first, so an entry here with one of their names would
// never be reached.
const std::array<kv::OptionDefinition, 3> options{{
    {"--batch", "MMYY", "merge that month's updates, without a terminal",
     [](kv::ProgramOptions& o, std::string_view date) {
       // Applying an option cannot report an error, so the date is stored as given and runBatch
       // checks it.
       o.batch = true;
       o.batchDate = date;
     }},
    {"--force", "", "with --batch: merge also entries already merged",
     [](kv::ProgramOptions& o, std::string_view) { o.force = true; }},
    kv::jsonOption,
}};

// usageText prints the summary as it stands, so its line breaks are set here by hand.
const kv::ProgramDescription description{
    "boltex",
    "Merges the monthly update files of the file areas in DIR.CAT into their\n"
    "directory files.",
    options, ""};

int runBatch(const kv::ProgramOptions& o) {
  // Checked before the headless run starts, so a malformed date ends as a usage error.
  if (auto error = kv::batchDateError(o.batchDate))
    return kv::reportEnd(description.name, {pc::exit_status::usage, *error});
  const auto format = o.json ? kv::ReportFormat::json : kv::ReportFormat::text;
  return kv::runBatchProgram(description.name, o.commandTail, [&] {
    kv::runBatchMerge(o.batchDate, o.force, format, kv::writeReportLine);
  });
}

}  // namespace

int main(int argc, char** argv) {
  return kv::runCommand(argc, argv, description, [](const kv::ProgramOptions& o) {
    // Batch is tested first: past this point --force or --json can only have come without it.
    if (o.batch) return runBatch(o);
    if (o.force || o.json) {
      return kv::reportEnd(description.name,
                           {pc::exit_status::usage, "--force and --json need --batch MMYY"});
    }
    return kv::runInTerminal(description.name, o.commandTail, kv::runMerger);
  });
}
