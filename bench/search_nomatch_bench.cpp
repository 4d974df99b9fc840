// A search with no match over a 100 MiB directory file, beside LC_ALL=C grep -ciF over the same
// file in the same run. Two texts: one holding a rare letter, and one made only of common
// letters and a blank, the harder case for the search's scan. The file is read from the page
// cache in both (it is read once before timing).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/input/keys.h"
#include "reader/directory_search.h"
#include "reader/directory_view.h"
#include "reader_bench_support.h"

namespace {

constexpr std::uint64_t fileBytes = 100ULL << 20;
constexpr const char* fileName = "SEARCH100M.DIR";
const char* const texts[] = {"quixotic", "the rest on"};

void makeFile() {
  bench::enterBenchFolder();
  if (std::filesystem::exists(fileName) && std::filesystem::file_size(fileName) == fileBytes)
    return;
  {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    for (std::uint64_t n = 0, written = 0; written < fileBytes; ++n) {
      const std::string line = bench::directoryLine(n) + "\r\n";
      out << line;
      written += line.size();
    }
  }
  std::filesystem::resize_file(fileName, fileBytes);
}

void warmCache() {
  std::ifstream in(fileName, std::ios::binary);
  std::string block(1 << 20, '\0');
  while (in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
}

void BM_ReaderSearchNoMatch(benchmark::State& state) {
  makeFile();
  warmCache();
  bench::ReaderMachine pc;
  const std::string text = texts[state.range(0)];
  kv::DirectoryView view(fileName, pc.mouse);
  view.showPage(false);
  for (auto _ : state) {
    pc.t.backend->key("x", 0);  // for "Search complete - press any key"
    kv::searchFor(view, text);
  }
  state.SetLabel(text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
  state.counters["peakMiB"] = bench::peakMemoryMiB();
}

void BM_GrepCountNoMatch(benchmark::State& state) {
  makeFile();
  warmCache();
  const std::string text = texts[state.range(0)];
  const std::string command = "LC_ALL=C grep -ciF '" + text + "' " + fileName;
  for (auto _ : state) {
    FILE* grep = popen(command.c_str(), "r");
    char count[32] = {};
    const bool read = std::fgets(count, sizeof count, grep) != nullptr;
    pclose(grep);
    if (!read || std::string(count) != "0\n") state.SkipWithError("grep found the text");
  }
  state.SetLabel(text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

}  // namespace

BENCHMARK(BM_ReaderSearchNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCountNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
