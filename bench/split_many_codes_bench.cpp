// A split of a hostile master: 100,000 lines over 20,000 category codes, so 20,000 sub-files,
// from the first pass to the last step of the swap (the syncfs, the record, the renames and the
// folder sync included). Two cases: a folder without sub-files, and one holding the previous
// run's 20,000, which the swap replaces. The work grows with lines and codes, not with their
// product: each folder is listed once however many sub-files are opened in it.
//   build/bench/split_many_codes_bench   (files in KV_BENCH_DIR/many-codes)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "reader_bench_support.h"
#include "splitter/split_engine.h"

namespace {

constexpr int masterLines = 100'000;
constexpr int codeCount = 20'000;

// Three characters from A-Z and 0-9: 46,656 codes, none of them special.
std::string code(int n) {
  constexpr char symbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  return {symbols[n / 1296 % 36], symbols[n / 36 % 36], symbols[n % 36]};
}

// Every code once, then codes at random, each line an 82-character entry.
void writeMaster() {
  std::mt19937 random(1);
  std::ofstream out("MASTER.DIR", std::ios::binary | std::ios::trunc);
  for (int i = 0; i < masterLines; ++i) {
    const int which = i < codeCount ? i : static_cast<int>(random() % codeCount);
    std::string line(79, ' ');
    const std::string name = std::to_string(i);
    line.replace(0, name.size(), name);
    out << line << code(which) << "\r\n";
  }
}

void removeSubFiles() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().starts_with("RBBS")) std::filesystem::remove(entry);
}

void split() {
  int highestUsed = 0;
  kv::SplitEngine engine(kv::SplitterSettings{}, {}, 55, highestUsed);
  if (engine.runSplit()) throw std::runtime_error("the split reported an error");
}

void splitManyCodes(benchmark::State& state, bool previousSet) {
  const std::filesystem::path folder = bench::enterBenchFolder() / "many-codes";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  TestMachine t;
  writeMaster();
  removeSubFiles();
  if (previousSet) split();
  for (auto _ : state) {
    if (!previousSet) {
      state.PauseTiming();
      removeSubFiles();
      state.ResumeTiming();
    }
    split();
  }
  state.counters["sub_files"] =
      static_cast<double>(std::distance(std::filesystem::directory_iterator("."), {}) - 1);
  state.counters["peak_rss_mib"] = bench::peakMemoryMiB();
  removeSubFiles();
}

BENCHMARK_CAPTURE(splitManyCodes, empty_folder, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(splitManyCodes, replacing_previous_set, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
