// Runs the splitter headless in a folder, as the sysop would from saved settings: F10 on the
// form, the split, a key on the run report, the closing path. Prints the run's wall time in
// seconds. The folder needs its VINDAR-A.CFG and masters (bench/gen_master.py writes them).
//
//   split_driver FOLDER
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "lib/frame/program_frame.h"
#include "lib/frame/program_state.h"
#include "lib/input/keys.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "splitter/splitter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: split_driver FOLDER\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  auto backend = std::make_unique<pc::HeadlessBackend>();
  pc::HeadlessBackend& script = *backend;
  pc::Machine machine(std::move(backend), pc::MachineOptions{.commandLine = "bench"});
  pc::installMachine(&machine);
  const kv::ProgramState state;
  machine.speaker.setMuted(true);

  const auto start = std::chrono::steady_clock::now();
  int status = 1;
  try {
    kv::startUp(kv::splitterIdentity());
    script.key(kv::keyF10).key("x");
    kv::runSplitter();
  } catch (const pc::ProgramEnd& end) {
    status = end.status;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.3f\n", took.count());
  return status;
}
