// Links planted in the sub-files' folder by someone who may write there never lead the split to
// write outside it: not under the names its hidden files could have, not as the temporary file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "splitter/split_engine.h"
#include "splitter_fixture.h"

namespace {

using PlantedLinks = SplitterTest;

TEST_F(PlantedLinks, NeitherTheNextHiddenNamesNorADanglingTemporaryLinkAreFollowed) {
  std::filesystem::create_directory("outside");
  writeFile("outside/victim", "precious");
  const std::string line = entryLine("A.ZIP", "", "GEN");
  writeFile("MASTER.DIR", crlfLines({line, entryLine("B.ZIP", "", "UTL")}));
  // Links under every name this process's hidden files had when they were numbered.
  const std::string own = pc::machine().files.scratchNameFor("RBBSGEN.DIR");
  const std::string numbered = own.substr(0, own.rfind('-') + 1);
  for (int n = 1; n <= 50; ++n)
    std::filesystem::create_symlink(folder_.path / "outside/victim", numbered + std::to_string(n));
  std::filesystem::create_symlink(folder_.path / "outside/made", "TEMP.RND");
  int highestUsed = 0;
  kv::SplitEngine engine(kv::SplitterSettings{}, {}, 20, highestUsed);
  EXPECT_FALSE(engine.runSplit());
  EXPECT_EQ(readFile("outside/victim"), "precious");
  EXPECT_FALSE(std::filesystem::exists(folder_.path / "outside/made"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("TEMP.RND")));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), crlfLines({carriedText(line)}));
}

}  // namespace
