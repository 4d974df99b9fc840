// The reader opens only what a catalog may name: files in the current folder, the folders below it
// and mapped drives. Any other name ends the run through the error report before it is opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "lib/input/keys.h"
#include "platform/program_end.h"
#include "reader/reader.h"
#include "reader_fixture.h"

namespace {

struct Case {
  const char* prefix;
  const char* name;
  const char* suffix;
  bool refused;
};

// The run's folder is in/deep of the scratch folder; every file a name could reach holds SECRET.
struct CatalogNamesTest : ReaderFixture {
  CatalogNamesTest() {
    std::filesystem::create_directories("in/deep/SUB");
    std::filesystem::create_directories("drive/FILES");
    for (const char* outside : {"x", "in/x", "in/deep/GAMES.x"})
      ScratchFolder::write(outside, "SECRET\r\n");
    ScratchFolder::write("drive/FILES/GAMES.DIR", "ON THE DRIVE\r\n");
    ScratchFolder::write("in/deep/SUB/GAMES.DIR", "IN A SUB-FOLDER\r\n");
    machine->files.mapDrive('D', (folder.path / "drive").string());
    std::filesystem::current_path("in/deep");
    backend->setIdleLimit(30);
  }
  void writeCatalog(const Case& c) {
    ScratchFolder::write("DIR.CAT", std::string("\"") + c.prefix + "\",\"" + c.suffix +
                                        "\"\r\n1,\"" + c.name + "\",Games\r\n");
  }
  bool anyRowHas(const std::string& text) const {
    return std::any_of(backend->frames.begin(), backend->frames.end(), [&](const Screen& s) {
      for (int r = 1; r <= 25; ++r) {
        if (s.row(r).find(text) != std::string::npos) return true;
      }
      return false;
    });
  }
};

TEST_F(CatalogNamesTest, NamesOutsideTheFolderAreRefusedAsPathNotFound) {
  const Case cases[] = {
      {"", "GAMES", "/../../x", true},       {"", "GAMES", "\\..\\x", true},
      {"", "", "/etc/passwd", true},         {"\\", "GAMES", ".DIR", true},
      {"..\\", "GAMES", ".x", true},         {"SUB\\..\\..\\", "GAMES", ".x", true},
      {"D:..\\", "GAMES", ".x", true},       {"D:\\FILES\\", "GAMES", ".DIR", false},
      {"d:/FILES/", "GAMES", ".DIR", false}, {"SUB\\", "GAMES", ".DIR", false},
      {"./SUB/", "GAMES", ".DIR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + c.name + c.suffix);
    backend->frames.clear();
    writeCatalog(c);
    // Refused: the error report at the first check for the file, a key ends it. Allowed: the
    // browser shows the file, Esc leaves it and Esc ends the run.
    if (c.refused) {
      backend->key("x");
    } else {
      backend->key(kv::keyEnter).key(kv::keyEsc).key(kv::keyEsc);
    }
    EXPECT_THROW(kv::runReader(), pc::ProgramEnd);
    EXPECT_EQ(anyRowHas("Error Code:   76"), c.refused);
    EXPECT_EQ(anyRowHas("Definition: path not found"), c.refused);
    EXPECT_FALSE(anyRowHas("SECRET"));
    if (!c.refused) {
      EXPECT_TRUE(anyRowHas("ON THE DRIVE") || anyRowHas("IN A SUB-FOLDER"));
      EXPECT_FALSE(anyRowHas("Not Available"));
    }
  }
}

}  // namespace
