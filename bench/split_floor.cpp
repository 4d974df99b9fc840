// The bare file work of one split, without any per-line work: what the splitter's design costs
// on this disk before a single line is looked at. Run in a folder where split_driver has just
// split MASTER.DIR into RBBS*.DIR; the same DOS file services are called with the sizes the
// splitter uses, and each step's wall time is printed in milliseconds:
//   delete-old   the RBBS*.DIR there, deleted as the run starts
//   read-master  MASTER.DIR read in 64 KiB pieces
//   write-temp   TEMP.RND written as 82-byte records in blocks of 12,800
//   read-back    TEMP.RND read back in the same blocks, from its end
//   write-subs   the sub-files made again, each created and then appended to in pieces of twice
//                the pool (8 MiB) over the number of files, with writes of up to 1 MiB
//   delete-temp  TEMP.RND deleted
//
//   split_floor FOLDER
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "splitter/fms_directory.h"
#include "splitter/split_engine.h"
#include "splitter/sub_file_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: split_floor FOLDER\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  pc::DosFiles files;
  std::vector<std::string> subFiles = files.findMatching("RBBS*.DIR");
  std::vector<std::uint64_t> sizes;
  std::uint64_t subBytes = 0;
  for (const std::string& name : subFiles) {
    sizes.push_back(files.length(name));
    subBytes += sizes.back();
  }
  const std::uint64_t records = subBytes / (kv::splitTextWidth + 2);
  std::string block(kv::recordsPerBlock * kv::splitRecordLength, ' ');
  std::vector<double> took;

  auto start = Clock::now();
  for (const std::string& name : subFiles) files.remove(name);
  took.push_back(millisecondsSince(start));

  start = Clock::now();
  {
    auto master = files.openBinary("MASTER.DIR");
    std::vector<char> piece(64 * 1024);
    while (master->read(piece.data(), piece.size()) == piece.size()) {
    }
  }
  took.push_back(millisecondsSince(start));

  start = Clock::now();
  auto temporary = files.createScratchRandom("TEMP.RND", kv::splitRecordLength);
  for (std::uint64_t first = 1; first <= records; first += kv::recordsPerBlock) {
    const std::uint64_t count = std::min<std::uint64_t>(kv::recordsPerBlock, records - first + 1);
    temporary->putBlock(first, std::string_view(block).substr(0, count * kv::splitRecordLength));
  }
  took.push_back(millisecondsSince(start));

  start = Clock::now();
  for (std::uint64_t last = records; last > 0;) {
    const std::uint64_t count = std::min<std::uint64_t>(kv::recordsPerBlock, last);
    temporary->getBlock(last - count + 1, static_cast<std::size_t>(count), block);
    last -= count;
  }
  took.push_back(millisecondsSince(start));

  start = Clock::now();
  for (const std::string& name : subFiles) files.createOutput(name)->close();
  const std::uint64_t piece = 2 * kv::subFileBudget / std::max<std::size_t>(subFiles.size(), 1);
  const std::string bytes(kv::SubFileStore::gatheringBytes, 'x');
  for (bool more = true; more;) {
    more = false;
    for (std::size_t i = 0; i < subFiles.size(); ++i) {
      std::uint64_t left = std::min(piece, sizes[i]);
      if (left == 0) continue;
      more = true;
      sizes[i] -= left;
      auto output = files.appendOutput(subFiles[i]);
      for (; left > 0; left -= std::min<std::uint64_t>(left, bytes.size()))
        output->write(
            std::string_view(bytes).substr(0, std::min<std::uint64_t>(left, bytes.size())));
      output->close();
    }
  }
  took.push_back(millisecondsSince(start));

  start = Clock::now();
  temporary->close();
  files.remove("TEMP.RND");
  took.push_back(millisecondsSince(start));

  double total = 0;
  for (const double step : took) {
    std::printf("%.1f ", step);
    total += step;
  }
  std::printf("%.1f\n", total);
  return 0;
}
