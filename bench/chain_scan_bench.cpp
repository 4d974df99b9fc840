// The look for chain lines that the temporary-name check makes before a split: every line of the
// master that begins with the chain mark, found in a master of 1M and 5M entry lines (82 MB and
// 410 MB) with one chain line near its start, page cache warm.
//   build/bench/chain_scan_bench   (files in KV_BENCH_DIR/chain-scan)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reader_bench_support.h"
#include "splitter/master_lines.h"

namespace {

// A master of `lines` 82-character entry lines after a title and a chain line, written once.
std::string masterOf(long lines) {
  const std::filesystem::path folder = bench::enterBenchFolder() / "chain-scan";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  const std::string name = std::to_string(lines / 1000) + "K.DIR";
  if (std::filesystem::exists(name)) return name;
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << "Master directory\r\n\\FMS CH NEXT.DIR\r\n";
  for (long i = 0; i < lines; ++i) out << bench::directoryLine(i) << "A00\r\n";
  return name;
}

void findChainNames(benchmark::State& state) {
  const std::string master = masterOf(state.range(0));
  TestMachine t;
  long names = 0;
  for (auto _ : state) kv::forEachChainName(master, [&names](std::string&&) { ++names; });
  if (names != static_cast<long>(state.iterations())) state.SkipWithError("one chain name each");
  state.counters["peak_rss_mib"] = bench::peakMemoryMiB();
}

BENCHMARK(findChainNames)
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
