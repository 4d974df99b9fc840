// The swap of a split is one step: a stop at any host call of a split leaves the old set whole,
// the new set whole, or a record that the next start completes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "platform/host_faults.h"
#include "platform/scratch_files.h"
#include "platform/signal_owner.h"
#include "splitter/earlier_swaps.h"
#include "splitter/split_engine.h"
#include "splitter_fixture.h"

namespace {

using Files = std::map<std::string, std::string>;

class SwapStops : public SplitterTest {
 protected:
  SwapStops() {
    // GEN and UTL are replaced, NEW is new, OLD and ZZZ are stale; "B" moves from UTL to GEN.
    writeFile("MASTER.DIR",
              crlfLines({entryLine("A", "first", "GEN"), entryLine("B", "moved", "GEN"),
                         entryLine("C", "third", "UTL"), entryLine("D", "new", "NEW")}));
  }
  void writeOldSet() {
    for (const std::string& name : folderNames())
      if (name.starts_with("RBBS")) std::filesystem::remove(name);
    writeFile("RBBSGEN.DIR", "A old\r\n");
    writeFile("RBBSUTL.DIR", "B old\r\nC old\r\n");
    writeFile("RBBSOLD.DIR", "old\r\n");
    writeFile("RBBSZZZ.DIR", "zzz\r\n");
  }
  Files subFiles() const {
    Files files;
    for (const std::string& name : folderNames())
      if (name.starts_with("RBBS")) files[name] = readFile(name);
    return files;
  }
  std::vector<std::string> hiddenFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path))
      if (entry.path().filename().string().starts_with(".kv-"))
        names.push_back(entry.path().filename().string());
    return names;
  }
  // The record a stopped split left, when it is whole.
  bool wholeRecordThere() const {
    for (const std::string& name : hiddenFiles())
      if (name.starts_with(".kv-swap-") && readFile(name).ends_with("\nend\n")) return true;
    return false;
  }
  void split() {
    kv::SplitEngine engine(settings_, {}, 20, highestUsed_);
    engine.runSplit();
  }
  // A split in a child process that `stop` (given to actAfter) ends at host call n; the status.
  int splitStoppedAt(long n, void (*stop)()) {
    const pid_t child = ::fork();
    if (child == 0) {
      const pc::signal_owner::EndingCleanup cleanup;
      pc::hostfaults::actAfter(n, stop);
      split();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }
  Files newSet() {
    writeOldSet();
    split();
    const Files files = subFiles();
    EXPECT_TRUE(hiddenFiles().empty());
    return files;
  }

  kv::SplitterSettings settings_;
  int highestUsed_ = 0;
};

TEST_F(SwapStops, AKillAtEveryStepLeavesAWholeSetOnceTheNextStartHasRun) {
  const Files fresh = newSet();
  ASSERT_EQ(fresh.size(), 3u);
  writeOldSet();
  const Files old = subFiles();
  // Each state met with a whole record: how many of the five steps (two deletions, three
  // renames) had been made when the kill came.
  std::set<int> stepsSeen;
  long n = 0;
  for (;; ++n) {
    writeOldSet();
    const int status = splitStoppedAt(n, [] { ::_exit(99); });
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;  // ran to its end
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 99) << n;
    const bool recorded = wholeRecordThere();
    int steps = 0;
    if (recorded) {
      const Files now = subFiles();
      for (const char* stale : {"RBBSOLD.DIR", "RBBSZZZ.DIR"}) steps += !now.contains(stale);
      for (const auto& [name, bytes] : fresh) steps += now.contains(name) && now.at(name) == bytes;
      stepsSeen.insert(steps);
    }
    const pc::FinishedSwaps finished = kv::finishEarlierSwaps(settings_);
    // A record whose steps are all made is only removed.
    EXPECT_EQ(finished.swaps, recorded && steps < 5 ? 1 : 0) << n;
    if (!recorded) pc::machine().files.removeAbandonedScratch("RBBS.DIR");
    EXPECT_EQ(subFiles(), recorded ? fresh : old) << n;
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{}) << n;
  }
  EXPECT_EQ(subFiles(), fresh);
  EXPECT_EQ(stepsSeen, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_GT(n, 30);
}

TEST_F(SwapStops, ATermAtAnyHostCallEndsTheRunWithAWholeSetAndNoHiddenFile) {
  // Inside the swap the signal waits for its end; anywhere else the run's scratch files go.
  const Files fresh = newSet();
  writeOldSet();
  const Files old = subFiles();
  int endedByTerm = 0, swappedBeforeTerm = 0;
  for (long n = 0;; ++n) {
    writeOldSet();
    const int status = splitStoppedAt(n, [] { ::raise(SIGTERM); });
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << n;
    ++endedByTerm;
    const Files now = subFiles();
    EXPECT_TRUE(now == old || now == fresh) << n;
    swappedBeforeTerm += now == fresh;
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{}) << n;
    EXPECT_FALSE(fileExists("TEMP.RND")) << n;
  }
  EXPECT_GT(endedByTerm, 30);
  EXPECT_GT(swappedBeforeTerm, 5);
}

TEST_F(SwapStops, ARecordIsTakenOnlyWholeAndInsideItsFolder) {
  // Records an ended process of this machine left: a cut one and one naming a file outside the
  // folder are removed unused; one whose hidden files are all gone is removed.
  writeOldSet();
  const Files old = subFiles();
  const pid_t ended = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }();
  const std::string tag = [] {
    // The machine part of this process's own hidden names.
    const std::string part = pc::machine().files.scratchNameFor("X");
    return part.substr(std::string(".kv-part-").size(), 8);
  }();
  const std::string record = ".kv-swap-" + tag + "-" + std::to_string(ended) + "-1";
  for (const std::string& text :
       {std::string("kv-swap 1\ndelete\tRBBSOLD.DIR\n"),  // cut short
        std::string("kv-swap 1\ndelete\t../RBBSOLD.DIR\nend\n"),
        std::string("kv-swap 1\nrename\t.kv-part-gone\tRBBSGEN.DIR\ndelete\tRBBSOLD.DIR\nend\n")}) {
    writeFile(record, text);
    EXPECT_EQ(kv::finishEarlierSwaps(settings_).swaps, 0) << text;
    EXPECT_EQ(subFiles(), old) << text;
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{}) << text;
  }
  writeFile(".kv-part-" + tag + "-" + std::to_string(ended) + "-7", "A new\r\n");
  writeFile(record, "kv-swap 1\ndelete\tRBBSOLD.DIR\nrename\t.kv-part-" + tag + "-" +
                        std::to_string(ended) + "-7\tRBBSGEN.DIR\nend\n");
  const pc::FinishedSwaps finished = kv::finishEarlierSwaps(settings_);
  EXPECT_EQ(finished.swaps, 1);
  EXPECT_EQ(finished.renamed, 1);
  EXPECT_EQ(finished.deleted, 1);
  EXPECT_EQ(readFile("RBBSGEN.DIR"), "A new\r\n");
  EXPECT_FALSE(fileExists("RBBSOLD.DIR"));
  EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
}

}  // namespace
