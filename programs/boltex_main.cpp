// BOLTEX, the catalog file merger.
#include "merger/merger.h"
#include "programs/program_host.h"

namespace {

constexpr pc::ProgramDescription description{
    "boltex",
    "Merges the monthly update files of the file areas in DIR.CAT into their\n"
    "directory files.",
    {},
    ""};

}  // namespace

int main(int argc, char** argv) {
  return pc::runProgram(argc, argv, description, kv::runMerger);
}
