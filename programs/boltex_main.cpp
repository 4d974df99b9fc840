// BOLTEX, the catalog file merger.
#include "merger/merger.h"
#include "programs/program_host.h"

int main(int argc, char** argv) {
  return pc::runProgram(argc, argv, kv::runMerger);
}
