// The swap of a split alone: n hidden files, written and synced beforehand, put in place over n
// old files of the same size that are on disk (each round's new set is the next round's old
// one). Times FileSwap from its first step: the checks, the permission bits, the record, the
// renames (which free the old files) and the folder syncs. Cases as the split's: 20 files of
// 4 MB and 200 of 410 kB; each swap timed alone, 15 times.
//   build/bench/file_swap_bench   (files in KV_BENCH_DIR/file-swap)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_swap.h"
#include "platform/machine.h"
#include "reader_bench_support.h"

namespace {

std::string target(int n) {
  return "RBBS" + std::to_string(n) + ".DIR";
}

// The hidden files of a round, their bytes on disk.
std::vector<std::string> writeHidden(int files, std::size_t bytes) {
  pc::DosFiles& dos = pc::machine().files;
  const std::string block(64 << 10, 'x');
  std::vector<std::string> hidden;
  for (int n = 0; n < files; ++n) {
    hidden.push_back(dos.scratchNameFor(target(n)));
    const auto output = dos.createScratch(hidden.back());
    for (std::size_t left = bytes; left > 0; left -= std::min(left, block.size()))
      output->write(std::string_view(block).substr(0, std::min(left, block.size())));
    output->close();
  }
  const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
  ::syncfs(folder);
  ::close(folder);
  return hidden;
}

void swapIn(int files, const std::vector<std::string>& hidden) {
  pc::FileSwap swap(pc::machine().files, "");
  for (int n = 0; n < files; ++n) swap.replace(hidden[static_cast<std::size_t>(n)], target(n));
  swap.run();
}

void swapOverOldFiles(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const auto bytes = static_cast<std::size_t>(state.range(1));
  const std::filesystem::path folder = bench::enterBenchFolder() / "file-swap";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  TestMachine t;
  swapIn(files, writeHidden(files, bytes));  // the first old set
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> hidden = writeHidden(files, bytes);
    state.ResumeTiming();
    swapIn(files, hidden);
  }
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
}

BENCHMARK(swapOverOldFiles)
    ->Args({20, 4 << 20})
    ->Args({200, 410 << 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);  // the median is the figure: a syncfs waits on other work

}  // namespace

BENCHMARK_MAIN();
