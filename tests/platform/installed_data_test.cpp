// The installed data files: found by a bare name (exactly, else case-blind) in the folder of
// KORVANE_DATA first when it is set, then in share/korvane beside the program or in the build
// tree's copy beside it; a name with a folder part never reaches them.
#include "platform/installed_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_machine.h"

namespace {

class InstalledData : public ::testing::Test {
 protected:
  InstalledData() {
    char pattern[] = "/tmp/kv_data_XXXXXX";
    folder = mkdtemp(pattern);
    unsetenv("KORVANE_DATA");
  }
  ~InstalledData() override {
    std::filesystem::remove_all(folder);
    unsetenv("KORVANE_DATA");
  }
  static void write(const std::filesystem::path& path, const std::string& line) {
    std::ofstream(path, std::ios::binary) << line << "\r\n";
  }
  static std::string firstLine(std::string_view name) {
    auto input = pc::openInstalledData(name);
    return input ? input->readLine() : "(none)";
  }
  TestMachine machine;
  std::filesystem::path folder;
};

TEST_F(InstalledData, TheSettingsFolderIsSearchedExactlyThenCaseBlind) {
  write(folder / "HELP.HLP", "upper");
  write(folder / "help.hlp", "lower");
  write(folder / "Other.Hlp", "mixed");
  setenv("KORVANE_DATA", folder.c_str(), 1);
  EXPECT_EQ(pc::installedDataFolders().front(), folder.string());
  EXPECT_EQ(firstLine("help.hlp"), "lower");
  EXPECT_EQ(firstLine("HELP.HLP"), "upper");
  EXPECT_EQ(firstLine("Help.Hlp"), "upper");  // the first case-blind match in byte order
  EXPECT_EQ(firstLine("OTHER.HLP"), "mixed");
  EXPECT_EQ(firstLine("MISSING.HLP"), "(none)");
}

TEST_F(InstalledData, NamesWithAFolderPartOrAFolderAreRefused) {
  const auto data = folder / "data";
  std::filesystem::create_directories(data / "sub");
  write(folder / "OUTSIDE.HLP", "outside");
  write(data / "sub" / "INNER.HLP", "inner");
  setenv("KORVANE_DATA", data.c_str(), 1);
  for (const char* name : {"../OUTSIDE.HLP", "..\\OUTSIDE.HLP", "sub/INNER.HLP", "sub\\INNER.HLP",
                           "sub", "..", ".", ""})
    EXPECT_EQ(firstLine(name), "(none)") << name;
}

// The setting's folder comes first; the installed files stay after it, so a setting that names
// an empty, a wrong or no folder loses none of them.
TEST_F(InstalledData, TheSettingsFolderComesFirstAndTheInstalledOnesStayAfterIt) {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string installed = "' KATUL.HLP - help pages of the Korvane Offline Catalog Reader.";
  write(folder / "KATUL.HLP", "own help");
  setenv("KORVANE_DATA", folder.c_str(), 1);
  EXPECT_EQ(pc::installedDataFolders(),
            (std::vector<std::string>{folder.string(), program + "/../share/korvane",
                                      program + "/data"}));
  EXPECT_EQ(firstLine("KATUL.HLP"), "own help");
  for (const std::string& other :
       {(folder / "empty").string(), std::string("/nowhere"), std::string()}) {
    std::filesystem::create_directories(folder / "empty");
    setenv("KORVANE_DATA", other.c_str(), 1);
    EXPECT_EQ(firstLine("KATUL.HLP"), installed) << other;
  }
  setenv("KORVANE_DATA", "", 1);
  EXPECT_EQ(pc::installedDataFolders().size(), 2u) << "an empty setting names no folder";
}

TEST_F(InstalledData, WithoutTheSettingTheProgramsOwnFolderLeadsToThem) {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::vector<std::string> expected = {program + "/../share/korvane", program + "/data"};
  EXPECT_EQ(pc::installedDataFolders(), expected);
  // The test program lies in the build folder, beside the build's copy of data/.
  ASSERT_TRUE(std::filesystem::exists(program + "/data/KATUL.HLP"));
  EXPECT_EQ(firstLine("katul.hlp"),
            "' KATUL.HLP - help pages of the Korvane Offline Catalog Reader.");
}

}  // namespace
