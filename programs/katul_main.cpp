// KATUL, the offline catalog reader.
#include "programs/program_host.h"
#include "reader/reader.h"

int main(int argc, char** argv) {
  return pc::runProgram(argc, argv, kv::runReader);
}
