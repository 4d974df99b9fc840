// The merge of a 20,000-line update into directory files of 1,000,000 lines (81 MB) and
// 4,000,000 lines (324 MB), each beside `cat update old > new && sync new` on the same files, in
// one run with the two taking turns. Both read from the page cache and end with the new contents
// on the disk. Prints each time, the medians, their ratio and the process's peak memory after
// each case.
//   build/bench/merge_bench [rounds]   (KV_BENCH_DIR picks the folder; it must be on the disk
//                                       under test)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog.h"
#include "merger/merge_engine.h"
#include "reader_bench_support.h"

namespace {

constexpr std::uint64_t updateLines = 20'000;

// A file of `lines` directory lines with CR LF, written unless it is there.
void makeLines(const std::string& name, std::uint64_t lines, std::uint64_t firstLine) {
  const std::uint64_t bytes = lines * (bench::directoryLine(0).size() + 2);
  if (std::filesystem::exists(name) && std::filesystem::file_size(name) == bytes) return;
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  for (std::uint64_t n = firstLine; n < firstLine + lines; ++n) {
    out << bench::directoryLine(n) << "\r\n";
  }
}

double secondsOf(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Entry {
  kv::CatalogHeader header{"", ".DIR"};
  kv::CatalogGrid grid;
  explicit Entry(const std::string& name) { grid.at({}).name = name; }
  // The directory file is a second name of the old file: the merge puts a new file in its place
  // and leaves the old one as it is for the next round.
  double merge(const std::string& oldFile) {
    const std::string directory = kv::directoryFileName(header, grid, {});
    std::filesystem::remove(directory);
    std::filesystem::create_hard_link(oldFile, directory);
    const double seconds = secondsOf([&] {
      if (!kv::mergeOne(header, grid, {}, ".F92")) std::abort();
    });
    std::filesystem::remove(directory);
    return seconds;
  }
};

double catAndSync(const std::string& update, const std::string& oldFile) {
  const std::string command =
      "cat " + update + " " + oldFile + " > CATSYNC.NEW && sync CATSYNC.NEW";
  const double seconds = secondsOf([&] {
    if (std::system(command.c_str()) != 0) std::abort();
  });
  std::filesystem::remove("CATSYNC.NEW");
  return seconds;
}

void runCase(const char* name, std::uint64_t directoryLines, int rounds) {
  const std::string oldFile = std::string(name) + ".OLD", update = std::string(name) + ".F92";
  makeLines(oldFile, directoryLines, 0);
  makeLines(update, updateLines, 50'000'000);
  Entry entry(name);
  entry.merge(oldFile);  // warms the page cache for both
  catAndSync(update, oldFile);
  std::vector<double> merges, cats;
  for (int i = 0; i < rounds; ++i) {
    merges.push_back(entry.merge(oldFile));
    cats.push_back(catAndSync(update, oldFile));
    std::printf("  round %d: merge %.3f s, cat+sync %.3f s\n", i + 1, merges.back(), cats.back());
  }
  const double mergeMedian = median(merges), catMedian = median(cats);
  std::printf("%s: update %llu lines (%llu bytes), directory file %llu lines (%llu bytes)\n", name,
              static_cast<unsigned long long>(updateLines),
              static_cast<unsigned long long>(std::filesystem::file_size(update)),
              static_cast<unsigned long long>(directoryLines),
              static_cast<unsigned long long>(std::filesystem::file_size(oldFile)));
  std::printf(
      "%s: median merge %.3f s, median cat+sync %.3f s, ratio %.2f (target 1.3 or less),"
      " peak memory %.1f MiB\n",
      name, mergeMedian, catMedian, mergeMedian / catMedian, bench::peakMemoryMiB());
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const auto folder = bench::enterBenchFolder();
  std::printf("folder %s, %u cores, %d rounds\n", folder.c_str(),
              std::thread::hardware_concurrency(), rounds);
  TestMachine pc;
  runCase("MERGE1M", 1'000'000, rounds);
  runCase("MERGE4M", 4'000'000, rounds);
  return 0;
}
