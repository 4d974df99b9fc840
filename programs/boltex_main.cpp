// BOLTEX, the catalog file merger.
#include <array>

#include "programs/boltex_batch.h"
#include "programs/program_host.h"

namespace {

const std::array<kv::OptionDefinition, 3> options{{
    {"--batch", "MMYY", "merge that month's updates, without a terminal",
     [](kv::ProgramOptions& o, std::string_view date) {
       o.batch = true;
       o.batchDate = date;
     }},
    {"--force", "", "with --batch: merge also entries already merged",
     [](kv::ProgramOptions& o, std::string_view) { o.force = true; }},
    kv::jsonOption,
}};

const kv::ProgramDescription description{
    "boltex",
    "Merges the monthly update files of the file areas in DIR.CAT into their\n"
    "directory files.",
    options, ""};

}  // namespace

int main(int argc, char** argv) {
  return kv::runCommand(argc, argv, description, kv::boltexCommand);
}
