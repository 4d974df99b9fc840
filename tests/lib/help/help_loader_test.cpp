/*
 * Loads small help files written into the scratch folder and checks what the loader makes of them:
 * which lines count, where pages break, how large the window becomes and where it stands. The
 * results are read back through kv::helpText(), where pages and lines count from 1, and a new load
 * replaces what the one before left there. The table cases check the geometry; the tests after
 * them check the text, the search for the file and the installed help files.
 */
#include <string>
#include <vector>

#include "help_fixture.h"

namespace {

using Lines = std::vector<std::string>;

Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// An empty `file` means that no file is written at all; a file that exists without lines has a
// test of its own.
struct GeometryCase {
  const char* name;
  Lines file;
  int pageCount, firstPageLines, lastPageLines;
  int top, left, height, width;
};

class HelpGeometry : public HelpTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(HelpGeometry, PagesAndWindowFollowFromTheStoredLines) {
  const GeometryCase& c = GetParam();
  if (!c.file.empty()) writeLines("TEST.HLP", c.file);
  kv::loadHelp("TEST.HLP");
  const kv::HelpText& h = kv::helpText();
  EXPECT_EQ(h.pageCount, c.pageCount);
  EXPECT_EQ(h.lineCount[1], c.firstPageLines);
  EXPECT_EQ(h.lineCount[c.pageCount], c.lastPageLines);
  EXPECT_EQ(h.helpTop, c.top);
  EXPECT_EQ(h.helpLeft, c.left);
  EXPECT_EQ(h.helpHeight, c.height);
  EXPECT_EQ(h.helpWidth, c.width);
}

const Lines twentyWide(20, std::string(72, 'x'));
// These are comments because text follows the apostrophe; a lone apostrophe is stored as a blank
// line.
const Lines commentsOnly = {"' one", "' two"};

// The window is two rows and four columns larger than the text, so 20 lines of 72 give 22 by 76.
// Left fits (78 - width) / 2 and top (28 - height) / 2, a half going to the even number: width 35
// gives 21.5 and so 22, width 49 gives 14.5 and so 14. A page takes 20 stored lines, so of 200
// lines the last 20 are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpGeometry,
    ::testing::Values(
        GeometryCase{"TwentyLinesOf72", twentyWide, 1, 20, 20, 3, 1, 22, 76},
        GeometryCase{"TwentyOneLines", numbered("line", 21), 2, 20, 1, 3, 34, 22, 11},
        GeometryCase{"CommentsTakeNoPlace",
                     concat({{"' header"},
                             numbered("a", 10),
                             {"' mid"},
                             numbered("b", 10),
                             {"' between pages", "' again"},
                             {"last"}}),
                     2, 20, 1, 3, 35, 22, 8},
        GeometryCase{"HalvesGoToTheEvenNeighbour", Lines(5, std::string(31, 'y')), 1, 5, 5, 10, 22,
                     7, 35},
        GeometryCase{"MissingFileGivesTheApology", {}, 1, 1, 1, 12, 14, 3, 49},
        GeometryCase{"CommentsOnlyGivesTheApology", commentsOnly, 1, 1, 1, 12, 14, 3, 49},
        GeometryCase{"TrailingCommentsBeginAnEmptyPage", concat({numbered("a", 20), commentsOnly}),
                     2, 20, 0, 3, 35, 22, 8},
        GeometryCase{"LinesAfterNinePagesAreNotRead", numbered("z", 200), 9, 20, 20, 3, 34, 22, 9}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HelpTest, EmptyFileGivesTheApologyLine) {
  writeLines("EMPTY.HLP", {});
  kv::loadHelp("EMPTY.HLP");
  EXPECT_EQ(kv::helpText().lines[1][1], "Sorry, help is not available at this time ...");
  EXPECT_EQ(kv::helpText().maxWidth, 45);
  EXPECT_EQ(kv::helpText().pageCount, 1);
}

TEST_F(HelpTest, ShortLinesBecomeBlanksAndLongOnesAreCut) {
  writeLines("RULES.HLP", {"ab", "a", "", "'", std::string(80, 'w'), "end"});
  kv::loadHelp("RULES.HLP");
  const kv::HelpText& h = kv::helpText();
  ASSERT_EQ(h.lineCount[1], 6);
  const Lines expected = {"ab", " ", " ", " ", std::string(72, 'w'), "end"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(h.lines[1][i + 1], expected[i]) << i + 1;
  EXPECT_EQ(h.lines[1][7], " ");  // lines never stored start as a blank
  EXPECT_EQ(h.lines[2][1], " ");
  EXPECT_EQ(h.maxWidth, 72);
}

TEST_F(HelpTest, AMissingFileIsLookedForInTheDataFolderOfTheSetting) {
  const auto data = folder.path / "data";
  std::filesystem::create_directory(data);
  writeLines(data / "OWN.HLP", {"from the data folder"});
  setenv("KORVANE_DATA", data.c_str(), 1);
  kv::loadHelp("OWN.HLP");
  EXPECT_EQ(kv::helpText().lines[1][1], "from the data folder");
  // A file of the same name in the current folder now wins, though the setting still points to the
  // data folder.
  writeLines("OWN.HLP", {"from the current folder"});
  kv::loadHelp("OWN.HLP");
  EXPECT_EQ(kv::helpText().lines[1][1], "from the current folder");
}

TEST_F(HelpTest, ANameWithAFolderIsNotLookedForElsewhere) {
  const auto data = folder.path / "data";
  std::filesystem::create_directories(data / "sub");
  writeLines(data / "sub" / "OWN.HLP", {"should not be found"});
  setenv("KORVANE_DATA", data.c_str(), 1);
  kv::loadHelp("sub/OWN.HLP");
  EXPECT_EQ(kv::helpText().lines[1][1], "Sorry, help is not available at this time ...");
}

// The suite's own help files: found in the installed data folder from any current folder,
// two to four pages each, and no line long enough to be cut.
TEST_F(HelpTest, TheProgramsHelpFilesLoadFromTheInstalledDataFolder) {
  const char* source = std::getenv("KV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const char* name : {"KATUL.HLP", "BOLTEX.HLP", "VINDAR.HLP"}) {
    kv::loadHelp(name);
    const kv::HelpText& h = kv::helpText();
    EXPECT_GE(h.pageCount, 2) << name;
    EXPECT_LE(h.pageCount, 4) << name;
    EXPECT_EQ(h.lineCount[1], 20) << name;
    // Binary mode keeps the CR at the end of what getline returns, which is why the length check
    // takes one off.
    std::ifstream in(std::filesystem::path(source) / "data" / name, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // back() needs a character, so an empty string must stop the test first.
      ASSERT_FALSE(line.empty()) << name << ": a line without CR LF";
      EXPECT_EQ(line.back(), '\r') << name;
      EXPECT_LE(line.size() - 1, 72u) << name << ": " << line;
    }
  }
}

}  // namespace
