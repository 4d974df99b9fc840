// The merger touches only what a catalog may name: files in the current folder, the folders below
// it and mapped drives. Any other name ends the run through the error report before a file is
// read or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "merger_run.h"

namespace {

struct Case {
  const char* prefix;
  const char* suffix;
  const char* folder;  // where the entry's files would be, from the run's folder
  bool refused;
};

TEST(MergerCatalogNames, NamesOutsideTheFolderAreRefusedBeforeAnyFileIsTouched) {
  const std::string f2 = std::string("\0<", 2);
  const Case cases[] = {
      {"", "/../../x", "..", true},
      {"", "\\..\\x", ".", true},
      {"..\\", ".DIR", "..", true},
      {"/", ".DIR", "/", true},
      {"D:\\FILES\\", ".DIR", "../../drive/FILES", false},
      {"SUB/", ".DIR", "SUB", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + "N1" + c.suffix);
    MergerRun m;
    std::filesystem::create_directories("in/deep/N1");
    std::filesystem::create_directories("in/deep/SUB");
    std::filesystem::create_directories("drive/FILES");
    m.machine->files.mapDrive('D', (m.folder.path / "drive").string());
    // What a merge outside the folder would rewrite, and its update file.
    ScratchFolder::write("in/x", "OLD\r\n");
    ScratchFolder::write("in/N1.DIR", "OLD\r\n");
    ScratchFolder::write("in/N1.F92", "NEW\r\n");
    ScratchFolder::write("in/deep/N1.F92", "NEW\r\n");
    std::filesystem::current_path("in/deep");
    ScratchFolder::write(
        "DIR.CAT", std::string("\"") + c.prefix + "\",\"" + c.suffix + "\"\r\n1,N1,Entry\r\n");
    const std::string folder = c.folder;
    if (!c.refused) {
      ScratchFolder::write(folder + "/N1.DIR", "OLD\r\n");
      ScratchFolder::write(folder + "/N1.F92", "NEW\r\n");
    }
    for (const auto& key : {f2, std::string("0"), std::string("6"), std::string("9"),
                            std::string("2"), std::string("\r"), std::string("Y")}) {
      m.backend->key(key);
    }
    m.backend->key(c.refused ? "x" : "\x1b");
    m.run();
    const bool reported = m.find([](const Screen& f) {
      return f.text(19, 22, 16) == "Error Code:   76";
    }) < m.frames().size();
    EXPECT_EQ(reported, c.refused);
    EXPECT_EQ(ScratchFolder::read("../x"), "OLD\r\n");
    EXPECT_EQ(ScratchFolder::read("../N1.DIR"), "OLD\r\n");
    EXPECT_EQ(ScratchFolder::read("../N1.F92"), "NEW\r\n");
    if (!c.refused) {
      EXPECT_EQ(ScratchFolder::read(folder + "/N1.DIR"), "NEW\r\nOLD\r\n");
    }
  }
}

}  // namespace
