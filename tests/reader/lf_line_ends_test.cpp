// Every kind of file the three programs read gives the same result with LF or CR line ends as
// with CR LF: each fixture is read as it is and again with every CR LF turned into LF, and into
// CR, and the results (what was loaded, shown, found, merged or split) must be the same. Files
// written keep CR LF, so merged and split files match byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "lib/help/help.h"
#include "merger/merge_engine.h"
#include "reader/cp437_upper.h"
#include "reader/directory_view.h"
#include "reader/folded_finder.h"
#include "reader/line_ends.h"
#include "reader_fixture.h"
#include "splitter/files_setting.h"
#include "splitter/old_sub_files.h"
#include "splitter/split_engine.h"
#include "splitter/splitter_settings.h"

namespace {

namespace fs = std::filesystem;

// Every CR LF of bytes made the one line end `end` (a CR or an LF).
std::string withLineEnd(std::string bytes, char end) {
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; ++at) {
    bytes.erase(at, 1);
    bytes[at] = end;
  }
  return bytes;
}

std::string sourceFile(const std::string& relative) {
  const char* source = std::getenv("KV_SOURCE_DIR");
  return ScratchFolder::read((fs::path(source != nullptr ? source : ".") / relative).string());
}

// The text of rows 3 to 23, where the browser shows the file.
std::string screenArea(const pc::Machine& m) {
  return Screen(m.video).text(3, 1, 21 * pc::VideoMemory::columns);
}

// Every file of the current folder that a run wrote, with its bytes.
std::string filesWritten(const std::vector<std::string>& inputs) {
  std::string all;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (std::find(inputs.begin(), inputs.end(), name) != inputs.end()) continue;
    all += name + "=" + ScratchFolder::read(name) + "|";
  }
  return all;
}

struct Case {
  const char* kind;
  std::vector<std::string> fixtures;  // under the source tree; copied by their last component
  std::function<std::string(pc::Machine&)> observe;
};

struct LfLineEndsTest : ReaderFixture {};

TEST_F(LfLineEndsTest, EveryFileKindReadsTheSameWithLfOrCrAsWithCrLf) {
  const Case cases[] = {
      {"DIR.CAT",
       {"demo/katul/DIR.CAT"},
       [](pc::Machine&) {
         kv::CatalogHeader header;
         kv::CatalogGrid grid;
         kv::loadCatalog(header, grid);
         std::string seen = header.prefix + "|" + header.suffix;
         for (const auto& cell : grid.cells) seen += "|" + cell.name + "=" + cell.description;
         return seen;
       }},
      {"directory file in the browser",
       {"demo/katul/RBBSUTL.DIR"},
       [](pc::Machine& m) {
         kv::Mouse noMouse;  // the lambdas run without the fixture
         kv::DirectoryView view("RBBSUTL.DIR", noMouse);
         view.showPage(false);
         std::string seen = screenArea(m);
         view.act(std::string(1, '\0') + "Q");  // PgDn
         return seen + screenArea(m);
       }},
      {"directory file in the search",
       {"demo/katul/RBBSUTL.DIR"},
       [](pc::Machine&) {
         kv::Mouse noMouse;  // the lambdas run without the fixture
         kv::DirectoryView view("RBBSUTL.DIR", noMouse);
         const auto& p = view.position();
         const std::string chunk(view.source().bytesAt(p.pageBytes, p.pageBytes));
         const std::string text = kv::withLineEndsHandled(chunk, view.lineEnds());
         // A needle across the line end between the chunk's first two lines.
         const std::string needle = kv::toUpperCp437(text.substr(77, 6));
         const kv::FoldedFinder finder(needle, view.lineEnds());
         return needle + (finder.occursIn(chunk) ? " found at " : " missed, at ") +
                std::to_string(kv::toUpperCp437(text).find(needle));
       }},
      {"update and directory files",
       {"demo/boltex/DIR.CAT", "demo/boltex/GEN.DIR", "demo/boltex/GEN.F92"},
       [](pc::Machine&) {
         kv::CatalogHeader header;
         kv::CatalogGrid grid;
         kv::loadCatalog(header, grid);
         kv::mergeOne(header, grid, {1, 1, 1}, ".F92");
         return ScratchFolder::read("GEN.DIR");
       }},
      {"masters, header and VINDAR-A.CFG",
       {"demo/vindar/VINDAR-A.CFG", "demo/vindar/MASTER.DIR", "demo/vindar/NEWFILES.DIR",
        "demo/vindar/HEADER.TXT"},
       [](pc::Machine&) {
         const kv::SplitterSettings settings = kv::loadSettings();
         int highestUsed = 0;
         kv::SplitEngine engine(settings, kv::loadHeaderLines(settings.headerName), 20,
                                highestUsed);
         engine.runSplit();
         return settings.masterName + "," + settings.temporaryName + "," + settings.prefix + "," +
                settings.extension + "," + settings.headerName + "," + settings.chainOption + "|" +
                filesWritten({"VINDAR-A.CFG", "MASTER.DIR", "NEWFILES.DIR", "HEADER.TXT"});
       }},
      {"help file",
       {"data/KATUL.HLP"},
       [](pc::Machine&) {
         kv::loadHelp("KATUL.HLP");
         std::string seen = std::to_string(kv::helpText().pageCount);
         for (const auto& page : kv::helpText().lines) {
           for (const auto& line : page) seen += "|" + line;
         }
         return seen;
       }},
  };
  const fs::path base = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const struct {
      const char* name;
      char end;  // 0: CR LF as the fixture has it
    } variants[] = {{"crlf", 0}, {"lf", '\n'}, {"cr", '\r'}};
    std::string results[3];
    for (int v = 0; v < 3; ++v) {
      const fs::path runFolder = base / (std::string(c.kind) + " " + variants[v].name);
      fs::create_directories(runFolder);
      fs::current_path(runFolder);
      for (const auto& fixture : c.fixtures) {
        const std::string bytes = sourceFile(fixture);
        ASSERT_NE(bytes.find("\r\n"), std::string::npos) << fixture;
        ScratchFolder::write(fs::path(fixture).filename().string(),
                             variants[v].end != 0 ? withLineEnd(bytes, variants[v].end) : bytes);
      }
      results[v] = c.observe(*machine);
      fs::current_path(base);
    }
    EXPECT_FALSE(results[0].empty());
    EXPECT_EQ(results[1], results[0]) << "LF";
    EXPECT_EQ(results[2], results[0]) << "CR";
  }
}

TEST_F(LfLineEndsTest, FilesSettingOfConfigSysAndAutoexecBat) {
  for (const char* name : {"CONFIG.SYS", "AUTOEXEC.BAT"}) {
    for (const std::string end : {"\r\n", "\n"}) {
      ScratchFolder::write(name, "BUFFERS=20" + end + "FILES=30" + end + "FILES=40" + end);
      EXPECT_EQ(kv::readFilesSetting(name), 30) << name << (end.size() == 1 ? " LF" : " CR LF");
    }
  }
}

TEST_F(LfLineEndsTest, TheSearchFindsTextAcrossAnLfLineEndAsOnTheScreen) {
  ScratchFolder::write("LF.DIR", "alpha one\nbeta two\n");
  kv::DirectoryView view("LF.DIR", mouse);
  view.showPage(false);
  EXPECT_EQ(screenArea(*machine).substr(0, 20), "alpha one beta two  ");
  const auto bytes = view.source().bytesAt(0, view.position().pageBytes);
  EXPECT_TRUE(kv::FoldedFinder("ONE BETA", view.lineEnds()).occursIn(bytes));
  EXPECT_FALSE(kv::FoldedFinder("ONEBETA", view.lineEnds()).occursIn(bytes));
}

}  // namespace
