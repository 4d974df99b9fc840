// A split swaps in its new set of sub-files whole: a run killed before that leaves the old set
// byte for byte, and the next run removes what the killed one left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "splitter/split_engine.h"
#include "splitter_fixture.h"

namespace {

class SwapWhole : public SplitterTest {
 protected:
  SwapWhole() {
    // Enough lines over 30 categories that each phase lasts long enough to be killed in.
    std::vector<std::string> lines;
    for (int i = 0; i < 200000; ++i) {
      const std::string code = {'C', static_cast<char>('A' + i % 30 % 26), 'X'};
      lines.push_back(entryLine(std::string("F").append(std::to_string(i)), "entry",
                                i % 30 == 29 ? "GEN" : code));
    }
    writeFile("MASTER.DIR", crlfLines(lines));
    writeFile("RBBSGEN.DIR", "old gen\r\n");
    writeFile("RBBSCAX.DIR", "old cax\r\n");
    writeFile("RBBSOLD.DIR", "old old\r\n");
  }
  std::map<std::string, std::string> subFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : folderNames())
      if (name.starts_with("RBBS")) files[name] = readFile(name);
    return files;
  }
  bool hiddenFilesThere() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path))
      if (entry.path().filename().string().starts_with(".kv-")) return true;
    return false;
  }
  void split() {
    kv::SplitEngine engine(settings_, {}, 20, highestUsed_);
    engine.runSplit();
  }
  // Runs a split in a child process and kills it once `moment` holds; false when the child
  // ended first.
  bool splitKilledWhen(const std::function<bool()>& moment) {
    const pid_t child = ::fork();
    if (child == 0) {
      split();
      ::_exit(0);
    }
    int status = 0;
    while (!moment()) {
      if (::waitpid(child, &status, WNOHANG) == child) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
  }

  kv::SplitterSettings settings_;
  int highestUsed_ = 0;
};

TEST_F(SwapWhole, AKilledSplitLeavesTheOldSetAndTheNextRunRemovesItsHiddenFiles) {
  struct Case {
    const char* moment;
    std::function<bool()> reached;
  };
  const std::vector<Case> cases = {
      {"read phase", [this] { return fileExists("TEMP.RND"); }},
      {"write phase", [this] { return hiddenFilesThere(); }},
  };
  const auto old = subFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    ASSERT_TRUE(splitKilledWhen(c.reached));
    EXPECT_EQ(subFiles(), old);
  }
  EXPECT_TRUE(hiddenFilesThere());

  split();
  EXPECT_FALSE(hiddenFilesThere());
  EXPECT_FALSE(fileExists("TEMP.RND"));
  EXPECT_FALSE(fileExists("RBBSOLD.DIR"));
  const auto now = subFiles();
  EXPECT_EQ(now.size(), 27u);  // 26 codes C?X and GEN
  EXPECT_EQ(now.at("RBBSGEN.DIR").size(), 200000 / 30 * 81);
}

TEST_F(SwapWhole, AFinishedRunLeavesTheNewSetAndNoHiddenFile) {
  // The same split run to its end, beside the bytes the split gives in an empty folder.
  split();
  const auto swapped = subFiles();
  EXPECT_FALSE(hiddenFilesThere());
  for (const auto& [name, bytes] : swapped) std::filesystem::remove(name);
  split();
  EXPECT_EQ(subFiles(), swapped);
  EXPECT_EQ(swapped.count("RBBSOLD.DIR"), 0u);
  EXPECT_NE(swapped.at("RBBSCAX.DIR"), "old cax\r\n");
}

}  // namespace
