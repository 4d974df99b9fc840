// Scratch files: hidden from searches and case-blind look-ups, put in place whole, and removed
// after an ended process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dos_test_folder.h"
#include "platform/dos_files.h"
#include "platform/file_swap.h"

namespace {

using HiddenScratchFiles = DosTestFolder;

void writeAll(pc::DosFiles& files, const std::string& name, const std::string& bytes) {
  auto output = files.createOutput(name);
  output->write(bytes);
  output->close();
}

TEST_F(HiddenScratchFiles, NoSearchListsThemAndNoCaseBlindLookUpFindsThem) {
  makeFolder("sub");
  pc::DosFiles files;
  const std::string name = files.scratchNameFor("SUB\\RBBSGEN.DIR");
  ASSERT_TRUE(name.starts_with("SUB\\.kv-"));
  writeAll(files, name, "new\r\n");
  EXPECT_TRUE(files.exists(name));  // its own exact name finds it
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(files.exists(upper));
  for (const char* pattern : {"SUB\\*", "SUB\\.*", "SUB\\.KV-*", "SUB\\.kv-*", "SUB\\*.*"})
    EXPECT_TRUE(files.findMatching(pattern).empty()) << pattern;
  EXPECT_NE(files.scratchNameFor("SUB\\RBBSGEN.DIR"), name);
  EXPECT_EQ(errorCodeOf([&] { files.scratchNameFor("NOSUB\\X.DIR"); }), pc::err::pathNotFound);
}

TEST_F(HiddenScratchFiles, ASwapReplacesCreatesAndTakesTheNameAsGiven) {
  put("RBBSGEN.DIR", "old gen\r\n");
  put("RBBSUTL.DIR", "old utl\r\n");
  pc::DosFiles files;
  pc::FileSwap swap(files, "");
  const auto replaceWith = [&](const std::string& target, const std::string& bytes) {
    const std::string scratch = files.scratchNameFor(target);
    writeAll(files, scratch, bytes);
    swap.replace(scratch, target);
  };
  replaceWith("RBBSGEN.DIR", "new gen\r\n");
  replaceWith("RBBSNEW.DIR", "new\r\n");
  replaceWith("RBBSutl.DIR", "new utl\r\n");
  swap.run();
  EXPECT_EQ(listing(), (std::vector<std::string>{"RBBSGEN.DIR", "RBBSNEW.DIR", "RBBSutl.DIR"}));
  EXPECT_EQ(contents("RBBSGEN.DIR"), "new gen\r\n");
  EXPECT_EQ(contents("RBBSNEW.DIR"), "new\r\n");
  EXPECT_EQ(contents("RBBSutl.DIR"), "new utl\r\n");
}

TEST_F(HiddenScratchFiles, ANewFileEndsWithThePermissionBitsOfTheOneItReplaces) {
  // Bits the owner can write with are given as the file is made, so a private old file's
  // successor is private from its first byte; the others (cut by the umask, an owner without
  // write, a set-id bit) by the swap, and the file can still be written to until then.
  const mode_t umaskBefore = ::umask(022);
  for (const mode_t mode : {0640u, 0600u, 0666u, 0460u, 04744u}) {
    put("RBBSGEN.DIR", "old\r\n");
    ASSERT_EQ(::chmod("RBBSGEN.DIR", mode), 0);
    pc::DosFiles files;
    const std::string scratch = files.scratchNameFor("RBBSGEN.DIR");
    auto output = files.createScratch(scratch, mode);
    output->write("new ");
    output->close();
    struct stat info {};
    ASSERT_EQ(::stat(scratch.c_str(), &info), 0);
    if (mode == 0600u) {
      EXPECT_EQ(info.st_mode & 077, 0u);
    }
    output = files.appendScratch(scratch);
    output->write("gen\r\n");
    output->close();
    pc::FileSwap swap(files, "");
    swap.replace(scratch, "RBBSGEN.DIR");
    swap.run();
    ASSERT_EQ(::stat("RBBSGEN.DIR", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(contents("RBBSGEN.DIR"), "new gen\r\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"RBBSGEN.DIR"});
  }
  ::umask(umaskBefore);
}

TEST_F(HiddenScratchFiles, OnlyTheScratchOfEndedProcessesIsRemoved) {
  put("KEEP.DIR", "");
  pc::DosFiles files;
  const pid_t child = ::fork();
  if (child == 0) {
    pc::DosFiles childFiles;
    writeAll(childFiles, childFiles.scratchNameFor("RBBSGEN.DIR"), "half");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string mine = files.scratchNameFor("RBBSGEN.DIR");
  writeAll(files, mine, "mine");
  put(".kv-part-00000000-1-1", "another machine's");
  ASSERT_EQ(listing().size(), 4u);
  files.removeAbandonedScratch("RBBSGEN.DIR");
  EXPECT_EQ(listing(), (std::vector<std::string>{".kv-part-00000000-1-1", mine, "KEEP.DIR"}));
}

TEST_F(HiddenScratchFiles, ANamePlantedAsALinkIsReplacedNeverFollowed) {
  // Links under the names a scratch file or the temporary file is created with, one to a file
  // outside the folder, one dangling into it: each is removed, the file made anew in the folder.
  makeFolder("outside");
  put("outside/victim", "precious");
  makeFolder("work");
  pc::DosFiles files;
  const std::string scratch = files.scratchNameFor("WORK\\RBBSGEN.DIR");
  const std::string hostScratch = "work/" + scratch.substr(5);
  std::filesystem::create_symlink(std::filesystem::absolute("outside/victim"), hostScratch);
  std::filesystem::create_symlink(std::filesystem::absolute("outside/made"), "work/TEMP.RND");
  auto output = files.createScratch(scratch);
  output->write("new");
  output->close();
  auto random = files.createScratchRandom("WORK\\TEMP.RND", 82);
  random->put(1, "record");
  random->close();
  EXPECT_EQ(contents("outside/victim"), "precious");
  EXPECT_EQ(listing("outside"), std::vector<std::string>{"victim"});
  for (const std::string& path : {hostScratch, std::string("work/TEMP.RND")})
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) << path;
  EXPECT_EQ(contents(hostScratch), "new");
  // A link put in the scratch file's place later is refused, not written through.
  std::filesystem::remove(hostScratch);
  std::filesystem::create_symlink(std::filesystem::absolute("outside/victim"), hostScratch);
  EXPECT_NE(errorCodeOf([&] { files.appendScratch(scratch)->close(); }), 0);
  EXPECT_EQ(contents("outside/victim"), "precious");
  // Names another process could not have guessed: two for one target differ in 20 digits.
  EXPECT_NE(files.scratchNameFor("RBBSGEN.DIR"), files.scratchNameFor("RBBSGEN.DIR"));
}

TEST_F(HiddenScratchFiles, OpenedAgainAtItsPlaceItIsAppendedToOnlyWhileItIsTheSameFile) {
  // The place a create gave reopens the file without a look-up; whatever is under its name
  // later instead (nothing, a folder, a link, another file) is refused and left as it is.
  makeFolder("outside");
  put("outside/victim", "precious");
  pc::DosFiles files;
  const std::string scratch = files.scratchNameFor("RBBSGEN.DIR");
  pc::ScratchPlace place;
  auto output = files.createScratch(scratch, 0, &place);
  output->write("one");
  output->close();
  output = files.appendScratch(place);
  output->write(" two");
  output->close();
  EXPECT_EQ(contents(place.host), "one two");
  // Kept aside, so that no file planted later can be given its inode.
  std::filesystem::rename(place.host, "aside");
  const auto victim = std::filesystem::absolute("outside/victim");
  const std::vector<std::pair<const char*, std::function<void()>>> replacements = {
      {"nothing", [] {}},
      {"a folder", [&] { std::filesystem::create_directory(place.host); }},
      {"a link", [&] { std::filesystem::create_symlink(victim, place.host); }},
      {"another file", [&] { put(place.host, "planted"); }},
  };
  for (const auto& [what, plant] : replacements) {
    std::filesystem::remove_all(place.host);
    plant();
    EXPECT_NE(errorCodeOf([&] { files.appendScratch(place)->close(); }), 0) << what;
  }
  EXPECT_EQ(contents(place.host), "planted");
  EXPECT_EQ(contents("aside"), "one two");
  EXPECT_EQ(contents("outside/victim"), "precious");
}

}  // namespace
