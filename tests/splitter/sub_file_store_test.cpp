#include "splitter/sub_file_store.h"

#include <gtest/gtest.h>

#include "splitter_fixture.h"

namespace {

using SubFileStoreTest = SplitterTest;

TEST_F(SubFileStoreTest, LinesKeepTheirOrderThroughAFullPool) {
  // A pool of two chunks fills many times over; lines straddle chunk ends.
  vindar::SubFileStore store("S", ".TXT", {"HEADER"}, 2 * vindar::SubFileStore::chunkBytes);
  std::string expected[3] = {"HEADER\r\n", "HEADER\r\n", "HEADER\r\n"};
  const char* codes[3] = {"AAA", "BBB", "aaa"};  // "aaa" names the same file as "AAA"
  for (int i = 0; i < 5000; ++i) {
    const int which = i * 7 % 3;
    const int file = store.open(codes[which]);
    const std::string line =
        "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '*');
    store.appendLine(file, line);
    expected[which == 2 ? 0 : which] += line + "\r\n";
  }
  store.flush();
  EXPECT_EQ(readFile("SAAA.TXT"), expected[0]);
  EXPECT_EQ(readFile("SBBB.TXT"), expected[1]);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"SAAA.TXT", "SBBB.TXT"}));
}

TEST_F(SubFileStoreTest, ExistingFileIsAppendedToWithoutHeader) {
  writeFile("SGEN.TXT", "kept\r\n");
  vindar::SubFileStore store("S", ".TXT", {"HEADER"}, vindar::SubFileStore::chunkBytes);
  store.appendLine(store.open("GEN"), "new");
  store.flush();
  EXPECT_EQ(readFile("SGEN.TXT"), "kept\r\nnew\r\n");
}

}  // namespace
