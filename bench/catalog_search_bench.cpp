// katul's questions about a whole catalog of 54 entries of 100,000 lines each (432 MB) for
// scripts, each run as a child process from start to exit with its output written to a file in
// the bench folder: --search for a word found once in each file and for a common one (millions of
// hits), each paired in the same iteration with LC_ALL=C grep -HniF over the same files (x_grep is
// the mean of the pairs' ratios); and --duplicates, whose names stand 540 times each, and over a
// catalog of the same size whose 5.4M names stand once each (its memory: the names alone). The
// files are read from the page cache (each is read once before timing); peakMiB is each child's own
// peak resident size (wait4). Beside them the same search from the catalog screen, in this
// process on the headless PC.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/input/keys.h"
#include "reader/catalog_find.h"
#include "reader/catalog_screen.h"
#include "reader/cp437_upper.h"
#include "reader_bench_support.h"

extern char** environ;

namespace {

constexpr int entries = 54;
constexpr std::uint64_t linesPerEntry = 100000;
constexpr const char* rareWord = "quixotic";
constexpr const char* commonWord = "er";  // in about two lines of three

std::string entryFile(int entry) {
  return "SRCH" + std::to_string(entry) + ".DIR";
}

// The catalog in its folder under the bench folder, made the current folder. With distinctNames
// every entry line has a name of its own, else the names FILE0.ZIP to FILE9999.ZIP repeat.
void makeCatalog(bool distinctNames = false) {
  bench::enterBenchFolder();
  const char* folder = distinctNames ? "catalog54-names" : "catalog54-fms";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  if (std::filesystem::exists(entryFile(entries))) return;
  std::ofstream catalog("DIR.CAT", std::ios::binary);
  catalog << "\"\",\".DIR\"\r\n";
  for (int entry = 1; entry <= entries; ++entry) {
    catalog << entry << ",SRCH" << entry << ",\"Area " << entry << "\"\r\n";
    std::ofstream out(entryFile(entry), std::ios::binary);
    for (std::uint64_t n = 0; n < linesPerEntry; ++n) {
      std::string line =
          bench::directoryLine(n + static_cast<std::uint64_t>(entry) * linesPerEntry);
      if (n == 77777) line.replace(40, 8, "QuIxOtIc");
      if (distinctNames) {
        line.replace(0, 12, std::to_string(10000000 + entry * linesPerEntry + n).append(".ZIP"));
      }
      out << line << "\r\n";
    }
  }
}

void warmCache() {
  std::string block(1 << 20, '\0');
  for (int entry = 1; entry <= entries; ++entry) {
    std::ifstream in(entryFile(entry), std::ios::binary);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
}

struct ChildRun {
  int status = -1;
  double seconds = 0;
  double peakMiB = 0;
};

// Runs argv with its output to the file `output`, from its start to its exit.
ChildRun runChild(const std::vector<std::string>& args, bool cLocale, const char* output) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", cLocale ? "LC_ALL=C" : "LC_ALL=C.UTF-8"};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  return run;
}

std::string katulPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "katul")
      .string();
}

// katul --search WORD in a UTF-8 locale beside LC_ALL=C grep -HniF WORD, in turn.
void searchBesideGrep(benchmark::State& state, const char* word) {
  makeCatalog();
  warmCache();
  const std::vector<std::string> katul = {katulPath(), "--search", word};
  std::vector<std::string> grep = {"grep", "-HniF", word};
  for (int entry = 1; entry <= entries; ++entry) grep.push_back(entryFile(entry));
  double grepSeconds = 0, ratios = 0, peak = 0;
  for (auto _ : state) {
    const ChildRun mine = runChild(katul, false, "katul-hits.txt");
    const ChildRun theirs = runChild(grep, true, "grep-hits.txt");
    if (mine.status != 0 || theirs.status != 0) state.SkipWithError("a search found nothing");
    state.SetIterationTime(mine.seconds);
    grepSeconds += theirs.seconds;
    ratios += mine.seconds / theirs.seconds;
    peak = mine.peakMiB;
  }
  state.counters["grep_ms"] =
      benchmark::Counter(grepSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["x_grep"] = benchmark::Counter(ratios, benchmark::Counter::kAvgIterations);
  state.counters["peakMiB"] = peak;
}

void BM_SearchRareWord(benchmark::State& state) {
  searchBesideGrep(state, rareWord);
}

void BM_SearchCommonWord(benchmark::State& state) {
  searchBesideGrep(state, commonWord);
}

// S on the catalog screen, WORD and Enter, timed from the S until the complete list stands and Esc
// has left it (the prompt, the field and the Esc take microseconds of that), beside LC_ALL=C grep
// -HniF WORD in the same iteration. hits: those the list holds, checked once before timing.
void screenFindBesideGrep(benchmark::State& state, const char* word) {
  makeCatalog();
  warmCache();
  bench::ReaderMachine pc;
  kv::CatalogSelection selection(kv::readerSelectionRules, pc.mouse);
  selection.load();
  kv::drawCatalogScreen();
  selection.drawCatalogList();
  selection.showSelection();
  kv::CatalogHits hits;
  kv::searchFromScreen(selection.header, selection.grid, {kv::toUpperCp437(word), std::nullopt},
                       hits);
  std::vector<std::string> grep = {"grep", "-HniF", word};
  for (int entry = 1; entry <= entries; ++entry) grep.push_back(entryFile(entry));
  double grepSeconds = 0, ratios = 0;
  for (auto _ : state) {
    pc.t.backend->text(word).key(kv::keyEnter).key(kv::keyEsc);
    const auto start = std::chrono::steady_clock::now();
    kv::actOnSelection(selection, {"S"});
    const double mine =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!pc.t.backend->scriptDone()) state.SkipWithError("the list did not take the Esc");
    const ChildRun theirs = runChild(grep, true, "grep-hits.txt");
    state.SetIterationTime(mine);
    grepSeconds += theirs.seconds;
    ratios += mine / theirs.seconds;
  }
  state.counters["hits"] = static_cast<double>(hits.size());
  state.counters["grep_ms"] =
      benchmark::Counter(grepSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["x_grep"] = benchmark::Counter(ratios, benchmark::Counter::kAvgIterations);
  state.counters["peakMiB"] = bench::peakMemoryMiB();
}

void BM_ScreenFindRareWord(benchmark::State& state) {
  screenFindBesideGrep(state, rareWord);
}

// Found in about two lines of three: the list stops at its 100,000 hits, in the first entries.
void BM_ScreenFindCommonWordCapped(benchmark::State& state) {
  screenFindBesideGrep(state, commonWord);
}

// distinct: 5.4M names standing once each, so the memory is the table of names alone.
void duplicatesRun(benchmark::State& state, bool distinct) {
  makeCatalog(distinct);
  warmCache();
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = runChild({katulPath(), "--duplicates"}, false, "duplicates.txt");
    if (run.status != (distinct ? 1 : 0)) state.SkipWithError("katul --duplicates failed");
    state.SetIterationTime(run.seconds);
    peak = run.peakMiB;
  }
  state.counters["peakMiB"] = peak;
}

void BM_Duplicates(benchmark::State& state) {
  duplicatesRun(state, false);
}

void BM_DuplicatesOfDistinctNames(benchmark::State& state) {
  duplicatesRun(state, true);
}

}  // namespace

BENCHMARK(BM_SearchRareWord)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_ScreenFindRareWord)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_ScreenFindCommonWordCapped)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);
BENCHMARK(BM_Duplicates)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_DuplicatesOfDistinctNames)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_MAIN();
