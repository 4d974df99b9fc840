// katul --search over a catalog of 54 entries of 100,000 lines each (432 MB), for a word found
// once in each file, beside LC_ALL=C grep -HniF over the same files in the same run. Both run as
// child processes with their output to /dev/null, the files read from the page cache (each is
// read once before timing); peakMiB is each child's own peak resident size (wait4).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reader_bench_support.h"

extern char** environ;

namespace {

constexpr int entries = 54;
constexpr std::uint64_t linesPerEntry = 100000;
constexpr const char* word = "quixotic";

std::string entryFile(int entry) {
  return "SRCH" + std::to_string(entry) + ".DIR";
}

void makeCatalog() {
  bench::enterBenchFolder();
  std::filesystem::create_directories("catalog54-fms");
  std::filesystem::current_path("catalog54-fms");
  if (std::filesystem::exists(entryFile(entries))) return;
  std::ofstream catalog("DIR.CAT", std::ios::binary);
  catalog << "\"\",\".DIR\"\r\n";
  for (int entry = 1; entry <= entries; ++entry) {
    catalog << entry << ",SRCH" << entry << ",\"Area " << entry << "\"\r\n";
    std::ofstream out(entryFile(entry), std::ios::binary);
    for (std::uint64_t n = 0; n < linesPerEntry; ++n) {
      std::string line =
          bench::directoryLine(n + static_cast<std::uint64_t>(entry) * linesPerEntry);
      if (n == 77777) line.replace(40, 8, "QuIxOtIc");
      out << line << "\r\n";
    }
  }
}

void warmCache() {
  std::string block(1 << 20, '\0');
  for (int entry = 1; entry <= entries; ++entry) {
    std::ifstream in(entryFile(entry), std::ios::binary);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
}

// Runs argv with its output to /dev/null; returns its exit status and peak memory in MiB.
std::pair<int, double> runChild(const std::vector<std::string>& args, bool cLocale) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", cLocale ? "LC_ALL=C" : "LC_ALL=C.UTF-8"};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
    return {-1, 0};
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          static_cast<double>(usage.ru_maxrss) / 1024};
}

std::string katulPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "katul")
      .string();
}

void BM_KatulSearchCatalog(benchmark::State& state) {
  makeCatalog();
  warmCache();
  const std::vector<std::string> args = {katulPath(), "--search", word};
  double peak = 0;
  for (auto _ : state) {
    const auto [status, peakMiB] = runChild(args, false);
    if (status != 0) state.SkipWithError("katul found nothing");
    peak = peakMiB;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * entries * 81 *
                          static_cast<std::int64_t>(linesPerEntry));
  state.counters["peakMiB"] = peak;
}

void BM_GrepHniF(benchmark::State& state) {
  makeCatalog();
  warmCache();
  std::vector<std::string> args = {"grep", "-HniF", word};
  for (int entry = 1; entry <= entries; ++entry) args.push_back(entryFile(entry));
  double peak = 0;
  for (auto _ : state) {
    const auto [status, peakMiB] = runChild(args, true);
    if (status != 0) state.SkipWithError("grep found nothing");
    peak = peakMiB;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * entries * 81 *
                          static_cast<std::int64_t>(linesPerEntry));
  state.counters["peakMiB"] = peak;
}

}  // namespace

BENCHMARK(BM_KatulSearchCatalog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_GrepHniF)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_MAIN();
