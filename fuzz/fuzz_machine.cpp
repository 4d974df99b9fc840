/*
 * Gives the process one headless machine and its own scratch folder, removed at normal exit. setUp
 * comes first, since writeFile resolves relative names against the current folder, which setUp
 * changes. A failed write aborts through check.
 */
#include "fuzz/fuzz_machine.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "lib/frame/program_state.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"

namespace fuzz {

namespace {

std::string folder;

void removeFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing inside the exit handler.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

void setUp() {
  static pc::Machine* machine = nullptr;
  if (machine != nullptr) return;
  // In memory where the host has it: every run writes a file, and settings saves are synced.
  std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  pattern += "/kv_fuzz_XXXXXX";
  // mkdtemp replaces the six X's in place, so `pattern` then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) check(false, "no scratch folder");
  folder = pattern;
  // Registered after `folder` was constructed, so it runs before that string is destroyed.
  std::atexit(removeFolder);
  std::filesystem::current_path(folder);
  machine = new pc::Machine(std::make_unique<pc::HeadlessBackend>(), pc::MachineOptions{});
  pc::installMachine(machine);
  new kv::ProgramState;  // for the process, as the machine
}

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check(out.good(), "cannot write the input file");
}

const std::string& scratchFolder() {
  return folder;
}

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  // abort skips atexit handlers, so the scratch folder stays behind.
  std::abort();
}

}  // namespace fuzz
