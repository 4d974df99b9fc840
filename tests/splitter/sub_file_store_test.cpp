#include "splitter/sub_file_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <utility>

#include "platform/host_faults.h"
#include "platform/run_time_error.h"
#include "splitter_fixture.h"

namespace {

using SubFileStoreTest = SplitterTest;

TEST_F(SubFileStoreTest, LinesKeepTheirOrderThroughAFullPool) {
  // A pool of two chunks fills many times over, lines straddling chunk ends; a pool of 2 MiB
  // writes its fullest file out in pieces gathered from many chunks, more than one write each.
  struct Case {
    std::size_t chunks;
    int lines;
  };
  const Case cases[] = {{2, 5000}, {128, 60000}};
  for (const Case& c : cases) {
    kv::SubFileStore store("S", ".TXT", {"HEADER"}, c.chunks * kv::SubFileStore::chunkBytes);
    std::string expected[3] = {"HEADER\r\n", "HEADER\r\n", "HEADER\r\n"};
    const char* codes[3] = {"AAA", "BBB", "aaa"};  // "aaa" names the same file as "AAA"
    for (int i = 0; i < c.lines; ++i) {
      const int which = i * 7 % 3;
      const int file = store.open(codes[which]);
      const std::string line =
          "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '*');
      store.appendLine(file, line);
      expected[which == 2 ? 0 : which] += line + "\r\n";
    }
    store.flush();
    store.swapIn({});
    EXPECT_EQ(readFile("SAAA.TXT"), expected[0]) << c.chunks;
    EXPECT_EQ(readFile("SBBB.TXT"), expected[1]) << c.chunks;
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"SAAA.TXT", "SBBB.TXT"}));
    std::filesystem::remove("SAAA.TXT");
    std::filesystem::remove("SBBB.TXT");
  }
}

TEST_F(SubFileStoreTest, EveryFileOfTheSetIsReplacedWholeAndStaleOnesDeletedInOneSwap) {
  // A file of the set's name is never continued, in the prefix's folder or below it; the swap
  // gives each new file the permission bits of the one it replaces.
  std::filesystem::create_directory("SX");
  writeFile("SGEN.TXT", "last run\r\n");
  writeFile("SX/A.TXT", "last run\r\n");
  writeFile("SUTL.TXT", "old utl\r\n");
  writeFile("SOLD.TXT", "stale\r\n");
  std::filesystem::permissions("SGEN.TXT", std::filesystem::perms(0640));
  kv::SubFileStore store("S", ".TXT", {"HEADER"}, kv::SubFileStore::chunkBytes);
  store.appendLine(store.open("GEN"), "new");
  store.appendLine(store.open("UTL"), "new utl");
  store.appendLine(store.open("X/A"), "below");
  store.flush();
  EXPECT_EQ(readFile("SGEN.TXT"), "last run\r\n");  // nothing changes before the swap
  EXPECT_TRUE(store.holds(".\\sgen.txt"));
  EXPECT_FALSE(store.holds("SOTH.TXT"));
  store.swapIn({"SOLD.TXT"});
  EXPECT_EQ(readFile("SGEN.TXT"), "HEADER\r\nnew\r\n");
  EXPECT_EQ(readFile("SUTL.TXT"), "HEADER\r\nnew utl\r\n");
  EXPECT_EQ(readFile("SX/A.TXT"), "HEADER\r\nbelow\r\n");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"SGEN.TXT", "SUTL.TXT"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("SX"), {}), 1);
  EXPECT_EQ(std::filesystem::status("SGEN.TXT").permissions(), std::filesystem::perms(0640));
}

TEST_F(SubFileStoreTest, DroppedBeforePutInPlaceItLeavesTheOldFilesAndNoScratch) {
  writeFile("SGEN.TXT", "old gen\r\n");
  {
    kv::SubFileStore store("S", ".TXT", {}, 2 * kv::SubFileStore::chunkBytes);
    for (int i = 0; i < 3000; ++i) store.appendLine(store.open(i % 2 ? "GEN" : "NEW"), "line");
    store.flush();
  }
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"SGEN.TXT"}));
  EXPECT_EQ(readFile("SGEN.TXT"), "old gen\r\n");
}

TEST_F(SubFileStoreTest, EveryFaultLandsOnTheSameHostCallWhetherOrNotTheWritebackHelperRuns) {
  // A failure at every host operation in turn, with a helper asked to write out after
  // every write-out and with none: the same operation fails, the same error comes, and the set
  // comes out the same.
  const auto run = [this](std::uint64_t writebackPerFile) {
    std::vector<std::pair<long, int>> outcomes;  // operations seen, error (0: none)
    for (long n = 0;; ++n) {
      std::filesystem::remove("SAAA.TXT");
      std::filesystem::remove("SBBB.TXT");
      pc::hostfaults::failAfter(n, EIO);
      int code = 0;
      try {
        kv::SubFileStore store("S", ".TXT", {"HEADER"}, 2 * kv::SubFileStore::chunkBytes, 1,
                               writebackPerFile);
        for (int i = 0; i < 4000; ++i)
          store.appendLine(store.open(i % 3 ? "AAA" : "BBB"), "line " + std::to_string(i));
        store.flush();
        store.swapIn({});
      } catch (const pc::RunTimeError& error) {
        code = error.code;
      }
      const bool fired = pc::hostfaults::fired();
      outcomes.emplace_back(pc::hostfaults::operationsSeen(), code);
      pc::hostfaults::clear();
      if (!fired) break;
    }
    return std::pair(outcomes, readFile("SAAA.TXT") + readFile("SBBB.TXT"));
  };
  const auto without = run(0);
  const auto with = run(1);
  EXPECT_GT(without.first.size(), 10u);
  EXPECT_EQ(with.first, without.first);
  EXPECT_EQ(with.second, without.second);
  EXPECT_NE(with.second.find("line 3999\r\n"), std::string::npos);
}

TEST_F(SubFileStoreTest, AWriteOutThatFailsWhileTheRunGoesOnIsRaisedAndTheOldSetStays) {
  // Files may grow to 100 kB only: a real failure, with no fault armed, so the write-outs go
  // to the writer thread and the failure comes back from there. With one file open at a time
  // and some lines left for the flush, the failure may surface at a later write-out or at the
  // flush; either way the run fails with 61 and nothing of the new set remains.
  writeFile("SAAA.TXT", "old\r\n");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 100 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int code = 0;
  try {
    kv::SubFileStore store("S", ".TXT", {}, 16 * kv::SubFileStore::chunkBytes, 1);
    for (int i = 0; i < 20000; ++i)
      store.appendLine(store.open(i % 3 ? "AAA" : "BBB"), std::string(60, 'x'));
    store.flush();
    store.swapIn({});
  } catch (const pc::RunTimeError& error) {
    code = error.code;
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, 61);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"SAAA.TXT"}));
  EXPECT_EQ(readFile("SAAA.TXT"), "old\r\n");
}

}  // namespace
