// The browser and its search on a 5 GiB directory file without a line end (sparse: all NUL bytes
// but a short text at its start): the first page shown, End, and a search with no match through
// the whole file. Each reports the process's peak memory, which stays that of a small file: a
// page of such a file is 21 rows of 80 bytes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "lib/input/keys.h"
#include "reader/directory_search.h"
#include "reader/directory_view.h"
#include "reader_bench_support.h"

namespace {

constexpr std::uint64_t fileBytes = 5ULL << 30;
constexpr const char* fileName = "ENDLESS5G.DIR";

void makeFile() {
  bench::enterBenchFolder();
  if (std::filesystem::exists(fileName) && std::filesystem::file_size(fileName) == fileBytes)
    return;
  {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << "A FILE LIST THAT NEVER ENDS ITS FIRST LINE ";
  }
  std::filesystem::resize_file(fileName, fileBytes);
}

void BM_EndlessFirstPage(benchmark::State& state) {
  makeFile();
  bench::ReaderMachine pc;
  for (auto _ : state) {
    kv::DirectoryView view(fileName, pc.mouse);
    view.showPage(false);
    benchmark::DoNotOptimize(view.pageText().data());
  }
  state.counters["peakMiB"] = bench::peakMemoryMiB();
}

void BM_EndlessEnd(benchmark::State& state) {
  makeFile();
  bench::ReaderMachine pc;
  kv::DirectoryView view(fileName, pc.mouse);
  view.showPage(false);
  for (auto _ : state) {
    view.act(kv::keyEnd);
    view.act(kv::keyHome);
  }
  state.counters["peakMiB"] = bench::peakMemoryMiB();
}

void BM_EndlessSearchNoMatch(benchmark::State& state) {
  makeFile();
  bench::ReaderMachine pc;
  kv::DirectoryView view(fileName, pc.mouse);
  view.showPage(false);
  for (auto _ : state) {
    pc.t.backend->key("x", 0);  // for "Search complete - press any key"
    kv::searchFor(view, "quixotic");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
  state.counters["peakMiB"] = bench::peakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_EndlessFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndlessEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndlessSearchNoMatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_MAIN();
