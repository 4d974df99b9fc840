#include "reader/catalog_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "platform/output_blocks.h"
#include "reader/catalog_screen.h"
#include "reader/catalog_search.h"
#include "reader/cp437_upper.h"
#include "reader/search_output.h"
#include "reader_fixture.h"

namespace {

using kv::CatalogCell;

// An FMS entry line of 79 characters: the name from column 1, the date in columns 24-31.
std::string entryLine(const std::string& name, const std::string& date, const std::string& text) {
  std::string line = name;
  line.resize(23, ' ');
  line += date + "  " + text;
  line.resize(79, '.');
  return line;
}

constexpr std::size_t descriptionColumn = 33;  // of an entry line's text, from 0

// A directory file of `lines` entry lines, "disk" in the description of the lines given.
std::string listFile(int lines, const std::vector<int>& withDisk) {
  std::string bytes;
  for (int n = 1; n <= lines; ++n) {
    const bool disk = std::find(withDisk.begin(), withDisk.end(), n) != withDisk.end();
    const std::string number = std::to_string(n);
    std::string text = "Line ";
    text.append(number).append(disk ? " a DiSk tool" : " a tool");
    bytes.append(entryLine("F" + number + ".ZIP", "01-01-90", text)).append("\r\n");
  }
  return bytes;
}

struct Entry {
  std::string name, description, bytes;  // no bytes: the directory file is missing
};

constexpr int listTop = 3;      // the window's top frame row, with the title
constexpr int firstHitRow = 4;  // the first hit's row
constexpr int hitText = 34;     // the column where a hit's line begins

struct CatalogFindTest : ReaderFixture {
  explicit CatalogFindTest(bool withMouse = false) : ReaderFixture(withMouse) {}

  // DIR.CAT with the entries, read as the run reads it, and the catalog screen drawn.
  void catalog(const std::vector<Entry>& entries) {
    std::string cat = "\"\",\".DIR\"\r\n";
    int number = 0;
    for (const Entry& e : entries) {
      cat += std::to_string(++number) + "," + e.name + ",\"" + e.description + "\"\r\n";
      if (!e.bytes.empty()) ScratchFolder::write(e.name + ".DIR", e.bytes);
    }
    ScratchFolder::write("DIR.CAT", cat);
    selection.load();
    kv::drawCatalogScreen();
    selection.drawCatalogList();
    selection.showSelection();
  }
  void twoListsAndAMissingOne() {
    catalog({{"GEN", "General files", listFile(30, {3, 7})},
             {"MIS", "Missing", ""},
             {"UTL", "Utilities", listFile(100, {2, 50, 95})}});
  }
  void press(const std::string& key) { kv::actOnSelection(selection, {key}); }
  // S, the text and Enter, then the keys given.
  void find(const std::string& text, const std::vector<std::string>& then = {}) {
    backend->text(text).key(kv::keyEnter);
    for (const std::string& key : then) backend->key(key);
    press("s");
  }

  // The frames that show the hit list with this title, in the order shown.
  std::vector<Screen> listFrames(const std::string& title) const {
    std::vector<Screen> shown;
    for (const Screen& s : backend->frames) {
      if (s.row(listTop).find(" " + title + " ") != std::string::npos) shown.push_back(s);
    }
    return shown;
  }
  // "description:N" of each hit row of a list frame, trailing blanks dropped.
  static std::vector<std::string> hitRows(const Screen& s) {
    std::vector<std::string> rows;
    for (int row = firstHitRow; row < firstHitRow + 19; ++row) {
      std::string description = s.text(row, 2, 23);
      description.erase(description.find_last_not_of(' ') + 1);
      if (description.empty()) break;
      std::string number = s.text(row, 26, 7);
      number.erase(0, number.find_first_not_of(' '));
      rows.push_back(description + ":" + number);
    }
    return rows;
  }

  kv::CatalogSelection selection{kv::readerSelectionRules, mouse};
};

TEST_F(CatalogFindTest, HitsOfEveryEntryInCatalogOrderAsTheSearchForScriptsFindsThem) {
  twoListsAndAMissingOne();
  find("disk", {kv::keyEsc});
  const auto frames = listFrames("5 hits in 2 files");
  ASSERT_FALSE(frames.empty());
  const Screen& s = frames.front();
  const std::vector<std::string> expected = {"General files:3", "General files:7", "Utilities:2",
                                             "Utilities:50", "Utilities:95"};
  EXPECT_EQ(hitRows(s), expected);
  // The same lines as katul --search gives, the missing entry passed over by both.
  std::vector<std::string> scripts;
  kv::searchCatalog(
      {"disk", std::nullopt},
      [&](const kv::CatalogHit& hit) {
        scripts.push_back(std::string(hit.description) + ":" + std::to_string(hit.lineNumber));
      },
      [](const std::string&) {});
  EXPECT_EQ(scripts, expected);
  // The row: the line from column 34, the match as the browser shows one.
  EXPECT_EQ(s.text(firstHitRow, hitText, 8), "F3.ZIP  ");
  const std::size_t match = descriptionColumn + std::string("Line 3 a ").size();
  EXPECT_EQ(s.text(firstHitRow, hitText + static_cast<int>(match), 4), "DISK");
  EXPECT_EQ(s.attr(firstHitRow, hitText + static_cast<int>(match)), 0xF0);
  EXPECT_EQ(s.attr(firstHitRow, 2), 0x70) << "the bar on the first hit";
  EXPECT_EQ(s.attr(firstHitRow + 1, 2), 0x1E);
  EXPECT_EQ(selection.highlightCell, (CatalogCell{1, 1, 1})) << "no hit opened: where it was";
}

TEST_F(CatalogFindTest, EnterOpensTheHitsPageAndEscGoesBackToTheRowThenToTheCatalog) {
  twoListsAndAMissingOne();
  // The fourth hit (Utilities, line 50), back to the list, the last hit (line 95, within the
  // file's last page), back, and out.
  find("disk", {kv::keyDown, kv::keyDown, kv::keyDown, kv::keyEnter, kv::keyEsc, kv::keyEnd,
                kv::keyEnter, kv::keyEsc, kv::keyEsc});
  const auto& frames = backend->frames;
  const auto browserAt = [&](std::size_t from, const std::string& firstLine) {
    return std::find_if(frames.begin() + static_cast<std::ptrdiff_t>(from), frames.end(),
                        [&](const Screen& s) { return s.text(3, 1, 8) == firstLine; });
  };
  const auto opened = browserAt(0, "F50.ZIP ");
  ASSERT_NE(opened, frames.end());
  const int column = static_cast<int>(descriptionColumn + std::string("Line 50 a ").size()) + 1;
  EXPECT_EQ(opened->text(3, column, 4), "DISK");
  EXPECT_EQ(opened->attr(3, column), 0xF0) << "the match as the browser's search shows it";
  EXPECT_EQ(opened->row(25).substr(3, 9), "Utilities");
  // The next key shows the page plain; Esc then comes back with the bar on the same row.
  const auto back = std::find_if(opened, frames.end(), [](const Screen& s) {
    return s.row(listTop).find("5 hits in 2 files") != std::string::npos;
  });
  ASSERT_NE(back, frames.end());
  EXPECT_EQ(back->attr(firstHitRow + 3, 2), 0x70);
  EXPECT_EQ(back->attr(firstHitRow, 2), 0x1E);
  // Line 95 lies within the last page: the page End shows, lines 80-100, the match on its row.
  const auto last = browserAt(static_cast<std::size_t>(back - frames.begin()), "F80.ZIP ");
  ASSERT_NE(last, frames.end());
  EXPECT_EQ(last->text(3 + 15, 1, 8), "F95.ZIP ");
  EXPECT_EQ(last->attr(3 + 15, column), 0xF0);
  // Out of the list: the catalog screen, its highlight on the entry of the hit last opened.
  const Screen s = screen();
  EXPECT_EQ(selection.highlightCell, (CatalogCell{1, 1, 3}));
  EXPECT_EQ(s.text(8, 3, 9), "Utilities");
  EXPECT_EQ(s.attr(8, 3), 0x70);
  EXPECT_EQ(s.attr(6, 3), 0x1E);
  EXPECT_EQ(s.text(3, 22, 36), " Korvane Offline Catalog Reader 1.9 ");
}

TEST_F(CatalogFindTest, EscDuringTheSearchKeepsTheHitsFound) {
  twoListsAndAMissingOne();
  // Esc arrives with the Enter that ends the field: seen once the first entry is searched.
  backend->text("disk").key(kv::keyEnter).key(kv::keyEsc, 0).key(kv::keyEsc);
  press("S");
  const auto frames = listFrames("search stopped: 2 hits in 1 file");
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(hitRows(frames.front()),
            (std::vector<std::string>{"General files:3", "General files:7"}));
}

TEST_F(CatalogFindTest, TheListKeepsItsCapAndSaysSo) {
  twoListsAndAMissingOne();
  backend->key(kv::keyEnd).key(kv::keyEsc);
  kv::searchAndList(selection, {"DISK", std::nullopt}, 3);
  const auto frames = listFrames("first 3 hits in 2 files");
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(hitRows(frames.front()),
            (std::vector<std::string>{"General files:3", "General files:7", "Utilities:2"}));
  EXPECT_EQ(frames.back().attr(firstHitRow + 2, 2), 0x70) << "End: the last hit kept";

  kv::CatalogHits hits(5);  // exactly as many as there are: complete, not capped
  kv::searchFromScreen(selection.header, selection.grid, {"DISK", std::nullopt}, hits);
  EXPECT_FALSE(hits.capped());
  EXPECT_EQ(hits.title(), "5 hits in 2 files");
  EXPECT_EQ(kv::groupedNumber(100000), "100,000");
  EXPECT_EQ(kv::groupedNumber(999), "999");
  EXPECT_EQ(kv::groupedNumber(1234567), "1,234,567");
}

TEST_F(CatalogFindTest, NoHitOrTooShortATextLeavesTheCatalogScreenAsItWas) {
  twoListsAndAMissingOne();
  const Screen before = screen();
  const auto sameRow24 = [&](const Screen& s) {
    for (int column = 1; column <= 80; ++column) {
      if (s.cellAt(24, column) != before.cellAt(24, column)) return false;
    }
    return true;
  };
  const int beepsBefore = beeps();
  find("zzqq", {"x"});  // a key after "Not found"
  EXPECT_TRUE(std::any_of(backend->frames.begin(), backend->frames.end(),
                          [](const Screen& s) { return s.text(24, 1, 10) == "Not found "; }));
  EXPECT_EQ(beeps(), beepsBefore + 1);
  EXPECT_TRUE(sameRow24(screen()));
  EXPECT_TRUE(backend->scriptDone()) << "the key after the message was taken";

  backend->frames.clear();
  find("d");
  EXPECT_TRUE(sameRow24(screen()));
  EXPECT_TRUE(listFrames("hits in").empty());
  EXPECT_EQ(screen().cells, before.cells);
}

TEST_F(CatalogFindTest, NewSinceListsTheEntryLinesDatedOnOrAfterTheDay) {
  std::string dated;
  for (const char* date : {"05-31-92", "06-01-92", "06-02-92", "01-01-00", "12-31-99", "12-31-91",
                           "06-01-80", "12-31-79"}) {
    dated += entryLine("F.ZIP", date, "dated") + "\r\n";
  }
  dated += std::string(23, ' ') + "06-05-92 a continuation line, not an entry line\r\n";
  catalog({{"NEW", "New uploads", dated}, {"UTL", "Utilities", listFile(5, {})}});
  // A day that is not one beeps and asks again; the text stays for editing.
  const int beepsBefore = beeps();
  backend->text("13-01-92").key(kv::keyEnter);
  for (int i = 0; i < 8; ++i) backend->key("\b");
  backend->text("06-01-92").key(kv::keyEnter).key(kv::keyEnter).key(kv::keyEsc).key(kv::keyEsc);
  press("N");
  EXPECT_TRUE(backend->sawText("New since (mm-dd-yy): 13-01-92"));
  EXPECT_EQ(beeps(), beepsBefore + 1);
  const auto frames = listFrames("5 hits in 1 file");
  ASSERT_FALSE(frames.empty());
  // 06-01-92 and later: 00 is 2000, 99 is 1999 and 79 is 2079, while 80 is 1980.
  EXPECT_EQ(hitRows(frames.front()),
            (std::vector<std::string>{"New uploads:2", "New uploads:3", "New uploads:4",
                                      "New uploads:5", "New uploads:8"}));
  EXPECT_EQ(frames.front().text(firstHitRow, hitText + 23, 8), "06-01-92");
  EXPECT_EQ(frames.front().attr(firstHitRow, hitText + 23), 0xF0) << "the date is the match";
  // Opened: the file fits one page, the hit's line on its second row, the date as the match.
  EXPECT_TRUE(std::any_of(backend->frames.begin(), backend->frames.end(), [](const Screen& s) {
    return s.text(4, 24, 8) == "06-01-92" && s.attr(4, 24) == 0xF0 && s.attr(5, 24) == 0x1E;
  }));
}

TEST_F(CatalogFindTest, PPrintsTheHitsAsTheSearchForScriptsWritesThem) {
  machine->printer.setTarget((folder.path / "prn.out").string());
  twoListsAndAMissingOne();
  const std::string row24 = screen().row(24);
  find("disk", {"p", kv::keyEsc});
  EXPECT_TRUE(backend->sawText("Printing - please wait"));
  EXPECT_EQ(screen().row(24), row24) << "the status row as it was";
  std::string lines;
  {
    pc::OutputBlocks out([&](std::string_view bytes) { return lines.append(bytes), true; });
    kv::HitWriter writer(out, kv::HitWriter::Form::text, false);
    kv::searchCatalog(
        {"disk", std::nullopt}, [&](const kv::CatalogHit& hit) { writer.hit(hit); },
        [](const std::string&) {});
  }
  std::string expected;
  for (const char c : lines) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ScratchFolder::read("prn.out"), expected + "\f\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path) ||
              std::none_of(std::filesystem::directory_iterator(folder.path),
                           std::filesystem::directory_iterator(),
                           [](const auto& file) {
                             return file.path().filename().string().find("hits") !=
                                    std::string::npos;
                           }))
      << "no list file stays";
}

struct CatalogFindMouseTest : CatalogFindTest {
  CatalogFindMouseTest() : CatalogFindTest(true) { mouse.mouseDetect(); }
};

TEST_F(CatalogFindMouseTest, AClickOnARowOpensItAndTheRightButtonLeaves) {
  twoListsAndAMissingOne();
  backend->text("disk").key(kv::keyEnter);
  backend->mouse(40, firstHitRow + 2, kv::buttonLeft).mouse(40, firstHitRow + 2, 0);
  backend->key(kv::keyEsc);
  backend->mouse(40, firstHitRow + 2, kv::buttonRight).mouse(40, firstHitRow + 2, 0);
  press("s");
  EXPECT_TRUE(std::any_of(backend->frames.begin(), backend->frames.end(), [](const Screen& s) {
    return s.text(3, 1, 8) == "F2.ZIP  ";
  })) << "the third hit, Utilities line 2, opened";
  EXPECT_EQ(selection.highlightCell, (CatalogCell{1, 1, 3}));
  EXPECT_EQ(screen().text(3, 22, 36), " Korvane Offline Catalog Reader 1.9 ");
}

}  // namespace
