// The merge of a 1 MiB update into a 100 MiB directory file, beside `cat update old > new` and a
// `sync` of the new file on the same files, in one run with the two taking turns. Both read from
// the page cache and end with the new contents on the disk. Prints each time, the medians, their
// ratio and the process's peak memory after merges of 10 MiB and of 100 MiB files.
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

constexpr std::uint64_t MiB = 1 << 20;

// A file of directory lines with CR LF of at least `bytes` bytes, written unless it is there.
void makeLines(const std::string& name, std::uint64_t bytes, std::uint64_t firstLine) {
  if (std::filesystem::exists(name) && std::filesystem::file_size(name) >= bytes) return;
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  for (std::uint64_t n = firstLine, written = 0; written < bytes; ++n) {
    const std::string line = bench::directoryLine(n) + "\r\n";
    out << line;
    written += line.size();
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

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const auto folder = bench::enterBenchFolder();
  makeLines("MERGE100.OLD", 100 * MiB, 0);
  makeLines("MERGE10.OLD", 10 * MiB, 0);
  makeLines("MERGE100.F92", 1 * MiB, 5'000'000);
  std::filesystem::copy_file("MERGE100.F92", "MERGE10.F92",
                             std::filesystem::copy_options::overwrite_existing);

  TestMachine pc;
  Entry small("MERGE10"), large("MERGE100");
  small.merge("MERGE10.OLD");
  const double peakAfterSmall = bench::peakMemoryMiB();
  large.merge("MERGE100.OLD");  // warms the page cache for both
  catAndSync("MERGE100.F92", "MERGE100.OLD");

  std::vector<double> merges, cats;
  for (int i = 0; i < rounds; ++i) {
    merges.push_back(large.merge("MERGE100.OLD"));
    cats.push_back(catAndSync("MERGE100.F92", "MERGE100.OLD"));
    std::printf("round %d: merge %.3f s, cat+sync %.3f s\n", i + 1, merges.back(), cats.back());
  }
  const double peakAfterLarge = bench::peakMemoryMiB();
  const double mergeMedian = median(merges), catMedian = median(cats);
  std::printf("folder %s, %u cores, %d rounds\n", folder.c_str(),
              std::thread::hardware_concurrency(), rounds);
  std::printf("files: update %llu bytes, directory %llu bytes\n",
              static_cast<unsigned long long>(std::filesystem::file_size("MERGE100.F92")),
              static_cast<unsigned long long>(std::filesystem::file_size("MERGE100.OLD")));
  std::printf("median merge %.3f s, median cat+sync %.3f s, ratio %.2f (target 1.5 or less)\n",
              mergeMedian, catMedian, mergeMedian / catMedian);
  std::printf("peak memory: %.1f MiB after the 10 MiB merge, %.1f MiB after the 100 MiB merges\n",
              peakAfterSmall, peakAfterLarge);
  return 0;
}
