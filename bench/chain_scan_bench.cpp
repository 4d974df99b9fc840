// The readings of a whole master before a split's records are sent, in masters of 1M and 5M
// entry lines (82 MB and 410 MB) with one chain line near its start, page cache warm: the look
// for chain lines of the temporary-name check, and the screen's first reading (its chain lines and
// its count of records from the line ends, in one scan), beside the count made by reading every
// line from the end.
//   build/bench/chain_scan_bench   (files in KV_BENCH_DIR/chain-scan)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine.h"
#include "reader_bench_support.h"
#include "splitter/fms_directory.h"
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

// The records of the master: its lines of at least 75 characters, counted from the line ends in
// the scan for its chain lines, or by reading every line.
void countRecords(benchmark::State& state, bool fromLineEnds) {
  const std::string master = masterOf(state.range(0));
  TestMachine t;
  std::uint64_t records = 0;
  for (auto _ : state) {
    auto input = pc::machine().files.openReverseInput(master, kv::MasterLines::cut);
    if (fromLineEnds) {
      records = input->forEachLineBeginningWithCounting(
          kv::chainMark, [](const pc::CutLine&) {}, kv::carriedLineLength);
    } else {
      records = 0;
      pc::CutLine line;
      while (input->previousLine(line)) records += line.text.size() >= 75 ? 1 : 0;
    }
  }
  if (records != static_cast<std::uint64_t>(state.range(0))) state.SkipWithError("a record a line");
  state.counters["peak_rss_mib"] = bench::peakMemoryMiB();
}

// Each case at 1M and 5M lines, timed by the wall clock.
void atMasterSizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(findChainNames)->Apply(atMasterSizes);
BENCHMARK_CAPTURE(countRecords, from_line_ends_with_chain_lines, true)->Apply(atMasterSizes);
BENCHMARK_CAPTURE(countRecords, every_line_from_the_end, false)->Apply(atMasterSizes);

}  // namespace

BENCHMARK_MAIN();
