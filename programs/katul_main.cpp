// KATUL, the offline catalog reader.
#include "programs/program_host.h"
#include "reader/reader.h"

namespace {

constexpr pc::ProgramDescription description{
    "katul",
    "Shows the catalog of file areas in DIR.CAT and browses, searches and prints "
    "their\ndirectory files.",
    {},
    ""};

}  // namespace

int main(int argc, char** argv) {
  return pc::runProgram(argc, argv, description, kv::runReader);
}
