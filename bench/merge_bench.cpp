// The merge of a 20,000-line update into directory files of 1,000,000 lines (81 MB) and
// 4,000,000 lines (324 MB), each beside `cat update old > new && sync new` on the same files, in
// one run with the two taking turns. The merge is driven through the merger's screens over the
// headless back end (Enter on the entry, the date, Y) and timed from the Y key to the wait for a
// key on the main screen that follows. Both read from the page cache and end with the new contents
// on the disk. Prints each time, the medians, their ratio and the process's peak memory after
// each case.
//   build/bench/merge_bench [rounds]   (files in KV_BENCH_DIR/merge; KV_BENCH_DIR must be on
//                                       the disk under test)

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

#include "lib/frame/program_state.h"
#include "merger/merger.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/program_end.h"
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

// Notes the real time at which the Y key is handed to the program and at which the program next
// waits for input: the main screen after the merge.
class TimingBackend : public pc::HeadlessBackend {
 public:
  void waitForInput(double seconds, pc::InputSink& sink) override {
    if (yTaken_ && finished_ == Clock::time_point{}) finished_ = Clock::now();
    struct Watch : pc::InputSink {
      pc::InputSink& to;
      bool y = false;
      explicit Watch(pc::InputSink& sink) : to(sink) {}
      void keyArrived(std::string key) override {
        y = y || key == "Y";
        to.keyArrived(std::move(key));
      }
      void mouseArrived(const pc::MouseReport& report) override { to.mouseArrived(report); }
    } watch(sink);
    HeadlessBackend::waitForInput(seconds, watch);
    if (watch.y && !yTaken_) {
      yTaken_ = true;
      taken_ = Clock::now();
    }
  }
  double seconds() const { return std::chrono::duration<double>(finished_ - taken_).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  bool yTaken_ = false;
  Clock::time_point taken_, finished_;
};

// One run of the merger: the first entry, the date 0692, Y, then Esc. The directory file is a
// second name of the old file: the merge puts a new file in its place and leaves the old one as
// it is for the next round.
double mergeThroughTheScreens(const std::string& name, const std::string& oldFile) {
  std::ofstream("DIR.CAT", std::ios::binary | std::ios::trunc)
      << ",.DIR\r\n1," << name << ",Entry\r\n";
  const std::string directory = name + ".DIR";
  std::filesystem::remove(directory);
  std::filesystem::create_hard_link(oldFile, directory);
  auto* backend = new TimingBackend;
  pc::MachineOptions options;
  options.commandLine = " bench";  // the short closing pause
  pc::Machine machine(std::unique_ptr<pc::Backend>(backend), options);
  pc::installMachine(&machine);
  const kv::ProgramState state;
  for (const char* key : {"\r", "0", "6", "9", "2", "\r", "Y", "\x1b"}) backend->key(key);
  try {
    kv::runMerger();
  } catch (const pc::ProgramEnd&) {
  }
  pc::installMachine(nullptr);
  if (std::filesystem::file_size(directory) == std::filesystem::file_size(oldFile)) std::abort();
  std::filesystem::remove(directory);
  return backend->seconds();
}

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
  mergeThroughTheScreens(name, oldFile);  // warms the page cache for both
  catAndSync(update, oldFile);
  std::vector<double> merges, cats;
  for (int i = 0; i < rounds; ++i) {
    merges.push_back(mergeThroughTheScreens(name, oldFile));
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
  // A folder of its own: the merger's run reads DIR.CAT from it.
  const auto folder = bench::enterBenchFolder() / "merge";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::printf("folder %s, %u cores, %d rounds\n", folder.c_str(),
              std::thread::hardware_concurrency(), rounds);
  runCase("MERGE1M", 1'000'000, rounds);
  runCase("MERGE4M", 4'000'000, rounds);
  return 0;
}
