#pragma once
// Shared by the reader's benchmarks: a scratch folder that stays between runs, a headless PC set up
// as the reader's start-up leaves it, the process's read counters and its peak memory.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/frame/program_frame.h"
#include "tests/support/test_machine.h"

namespace bench {

// KV_BENCH_DIR, or a folder under the system's temporary folder; made the current folder.
inline std::filesystem::path enterBenchFolder() {
  const char* chosen = std::getenv("KV_BENCH_DIR");
  const std::filesystem::path folder =
      chosen != nullptr ? std::filesystem::path(chosen)
                        : std::filesystem::temp_directory_path() / "korvane-bench";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  return folder;
}

struct ReaderMachine {
  ReaderMachine() {
    t.machine.commandLine = "bench";
    kv::startUp(kv::readerIdentity());
  }
  TestMachine t;
  kv::Mouse mouse;  // never detected: no driver
};

// Bytes and read calls of the process so far (/proc/self/io: rchar, syscr).
struct ReadCounters {
  std::uint64_t bytes = 0, calls = 0;
  static ReadCounters now() {
    ReadCounters c;
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
      if (key == "rchar:") c.bytes = value;
      if (key == "syscr:") c.calls = value;
    }
    return c;
  }
};

inline double peakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A directory file line of 79 characters in the columns of an FMS entry line: name (1-13), size
// (14-22), date (24-31) and words of a description (from 34).
inline std::string directoryLine(std::uint64_t n) {
  static const char* const words[] = {
      "archive", "utility",  "viewer",  "editor",   "shareware", "graphics", "sound",  "driver",
      "modem",   "terminal", "game",    "puzzle",   "chess",     "disk",     "backup", "menu",
      "shell",   "font",     "printer", "database", "calendar",  "address",  "clock",  "tutor",
      "source",  "update",   "patch",   "version",  "small",     "complete"};
  constexpr std::uint64_t wordCount = sizeof words / sizeof words[0];
  std::uint64_t x = n * 2654435761u + 12345;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  std::string name = "FILE" + std::to_string(n % 10000) + ".ZIP";
  name.resize(13, ' ');
  std::string size = std::to_string(1000 + next() % 900000);
  size.insert(0, 9 - size.size(), ' ');
  std::string line = name + size + " 01-02-92  ";
  while (line.size() < 79) line += std::string(words[next() % wordCount]) + " ";
  line.resize(79);
  return line;
}

}  // namespace bench
