// Peak memory of a merge whose update file and directory file each hold a line of 1 GiB (sparse
// files: a printable first byte, then NUL bytes), beside the peak of the same process before the
// merge. The files are made in the bench folder and removed afterwards.
//   build/bench/merge_long_line_bench [GiB]   (KV_BENCH_DIR picks the folder)

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalog/catalog.h"
#include "merger/merge_engine.h"
#include "reader_bench_support.h"

namespace {

// `head`, then NUL bytes up to `longLine` bytes in all (a hole in the file), then `tail`.
void makeSparse(const char* name, const std::string& head, std::uint64_t longLine,
                const std::string& tail) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, head.data(), head.size()) != static_cast<ssize_t>(head.size()) ||
      ::ftruncate(fd, static_cast<off_t>(longLine)) != 0 ||
      ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(longLine)) !=
          static_cast<ssize_t>(tail.size()) ||
      ::close(fd) != 0) {
    std::perror(name);
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t gib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const std::uint64_t longLine = gib << 30;
  const auto folder = bench::enterBenchFolder();
  makeSparse("LONG.F92", "U", longLine, "\r\nU2\r\n");
  makeSparse("LONG.DIR", "D", longLine, "\r\nD2");
  TestMachine pc;
  kv::CatalogHeader header{"", ".DIR"};
  kv::CatalogGrid grid;
  grid.at({}).name = "LONG";
  const double before = bench::peakMemoryMiB();
  const auto start = std::chrono::steady_clock::now();
  if (!kv::mergeOne(header, grid, {}, ".F92").updateFound) std::abort();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double after = bench::peakMemoryMiB();
  const std::uint64_t expected = 2 * (longLine + 2) + 2 * 4;
  const std::uint64_t size = std::filesystem::file_size("LONG.DIR");
  std::filesystem::remove("LONG.F92");
  std::filesystem::remove("LONG.DIR");
  std::printf("folder %s: update and directory file each with a line of %llu bytes\n",
              folder.c_str(), static_cast<unsigned long long>(longLine));
  std::printf(
      "merge %.1f s, new file %llu bytes (%s), peak memory %.1f MiB before the merge, "
      "%.1f MiB after\n",
      seconds, static_cast<unsigned long long>(size),
      size == expected ? "as expected" : "WRONG SIZE", before, after);
  return size == expected ? 0 : 1;
}
