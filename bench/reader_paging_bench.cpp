// The browser on a 2 GiB directory file: opening it (its first page shown), End, and 1,000 PgDn
// or PgUp.
// Each benchmark reports the bytes and read calls one step cost and the process's peak memory,
// which does not grow with the file. The file is sparse beyond its first 8 MiB of lines.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "lib/input/keys.h"
#include "reader/directory_view.h"
#include "reader_bench_support.h"

namespace {

constexpr std::uint64_t fileBytes = 2ULL << 30;
constexpr const char* fileName = "PAGING2G.DIR";

void makeFile() {
  bench::enterBenchFolder();
  if (std::filesystem::exists(fileName) && std::filesystem::file_size(fileName) == fileBytes)
    return;
  {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    for (std::uint64_t n = 0, written = 0; written < (8u << 20); ++n) {
      const std::string line = bench::directoryLine(n) + "\r\n";
      out << line;
      written += line.size();
    }
  }
  std::filesystem::resize_file(fileName, fileBytes);
}

void report(benchmark::State& state, const bench::ReadCounters& before, std::uint64_t steps) {
  const bench::ReadCounters after = bench::ReadCounters::now();
  const auto perStep = [&](std::uint64_t v) {
    return static_cast<double>(v) / static_cast<double>(steps);
  };
  state.counters["bytes/step"] = perStep(after.bytes - before.bytes);
  state.counters["reads/step"] = perStep(after.calls - before.calls);
  state.counters["peakMiB"] = bench::peakMemoryMiB();
}

void BM_Open2GiB(benchmark::State& state) {
  makeFile();
  bench::ReaderMachine pc;
  std::uint64_t steps = 0;
  const auto before = bench::ReadCounters::now();
  for (auto _ : state) {
    kv::DirectoryView view(fileName, pc.mouse);
    view.showPage(false);
    benchmark::DoNotOptimize(view.pageText().data());
    ++steps;
  }
  report(state, before, steps);
}

void BM_End2GiB(benchmark::State& state) {
  makeFile();
  bench::ReaderMachine pc;
  kv::DirectoryView view(fileName, pc.mouse);
  view.showPage(false);
  std::uint64_t steps = 0;
  bench::ReadCounters before = bench::ReadCounters::now();
  for (auto _ : state) {
    view.act(kv::keyEnd);
    state.PauseTiming();
    view.act(kv::keyHome);  // from the memory copy: no read
    state.ResumeTiming();
    ++steps;
  }
  report(state, before, steps);
}

// 1,000 PgDn from the top (range 0) or 1,000 PgUp from the end (range 1), all beyond the
// memory copy.
void BM_Paging1000(benchmark::State& state) {
  makeFile();
  bench::ReaderMachine pc;
  kv::DirectoryView view(fileName, pc.mouse);
  const bool down = state.range(0) == 0;
  view.act(down ? kv::keyPgDn : kv::keyEnd);
  std::uint64_t steps = 0;
  const auto before = bench::ReadCounters::now();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) view.act(down ? kv::keyPgDn : kv::keyPgUp);
    steps += 1000;
  }
  state.SetLabel(down ? "PgDn" : "PgUp");
  report(state, before, steps);
}

}  // namespace

BENCHMARK(BM_Open2GiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_End2GiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paging1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
