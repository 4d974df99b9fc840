// VINDAR, the master directory splitter.
#include "lib/frame/program_frame.h"
#include "programs/program_host.h"
#include "splitter/splitter.h"

int main(int argc, char** argv) {
  return pc::runProgram(argc, argv, [] {
    kv::startUp(kv::splitterIdentity(), false);
    vindar::runSplitter();
  });
}
