// VINDAR, the master directory splitter.
#include "lib/frame/program_frame.h"
#include "programs/program_host.h"
#include "splitter/splitter.h"

namespace {

constexpr pc::ProgramDescription description{
    "vindar",
    "Splits an RBBS/FMS master directory into one sub-file for each category.",
    {},
    "3 refused to run (too few FILES)"};

}  // namespace

int main(int argc, char** argv) {
  return pc::runProgram(argc, argv, description, [] {
    kv::startUp(kv::splitterIdentity(), false);
    vindar::runSplitter();
  });
}
