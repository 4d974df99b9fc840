#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/input/keys.h"
#include "reader/directory_search.h"
#include "reader/directory_view.h"
#include "reader_fixture.h"

namespace {

constexpr std::int64_t line = 81, page = 21 * line;
const std::string prompt = "Any key to continue or ESC";
const std::string complete = "Search complete - press any key";

// What one search showed: each match as "row:column:text" of its 0-on-15 cells (attribute F0h)
// with the indicator's attribute, and how it ended.
struct SearchRecord {
  std::vector<std::string> matches;
  std::string lastStatus;
  bool keysLeft;
};

struct SearchTest : ReaderFixture {
  SearchTest() { backend->setIdleLimit(30); }

  static std::string highlightOf(const Screen& s) {
    for (int r = 3; r <= 23; ++r) {
      for (int c = 1; c <= 80; ++c) {
        if (s.attr(r, c) != 0xF0) continue;
        int end = c;
        while (end <= 80 && s.attr(r, end) == 0xF0) ++end;
        return std::to_string(r) + ":" + std::to_string(c) + ":" + s.text(r, c, end - c) + ":" +
               std::to_string(s.attr(1, 73));
      }
    }
    return "none";
  }

  SearchRecord search(kv::DirectoryView& view, std::string_view text,
                      const std::vector<std::string>& keys) {
    for (const auto& key : keys) backend->key(key);
    const std::size_t shotsBefore = backend->frames.size();
    kv::searchFor(view, text);
    SearchRecord record;
    std::string last;
    for (std::size_t i = shotsBefore; i < backend->frames.size(); ++i) {
      const Screen& s = backend->frames[i];
      if (s.text(24, 45, prompt.size()) != prompt) continue;
      const std::string match = highlightOf(s);
      if (match != last) record.matches.push_back(match);
      last = match;
    }
    const Screen now = screen();
    record.lastStatus = now.text(24, 45, complete.size());
    record.keysLeft = !backend->scriptDone() || machine->keyboard.hasKey();
    return record;
  }
};

std::vector<std::string> anyKeys(int count) {
  return std::vector<std::string>(count, "x");
}

TEST_F(SearchTest, CaseIsIgnoredAndAShortFileIsShownTwice) {
  ScratchFolder::write("SHORT.DIR", "one abc\r\ntwo ABC\r\nthree Abc\r\nfour caf\x90\r\n");
  kv::DirectoryView view("SHORT.DIR", mouse);
  view.showPage(false);
  const SearchRecord found = search(view, "abc", anyKeys(7));
  // The highlight is written in capitals whatever the case in the file; the only chunk is also
  // the final one, so its three matches are shown twice.
  const std::vector<std::string> once = {"3:5:ABC:23", "3:13:ABC:23", "3:23:ABC:23"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(found.matches, twice);
  EXPECT_EQ(found.lastStatus, complete);
  EXPECT_FALSE(found.keysLeft);
  EXPECT_EQ(beeps(), 1);

  const SearchRecord accented = search(view, "caf\x82", anyKeys(3));
  EXPECT_EQ(accented.matches.size(), 1u) << "the same place twice shows as one screen";
  EXPECT_EQ(accented.matches[0], "3:32:CAF\x90:23");
  EXPECT_EQ(accented.lastStatus, complete);
  EXPECT_FALSE(accented.keysLeft);
}

TEST_F(SearchTest, TwoMatchesInAChunkAndEscStops) {
  ScratchFolder::write("TWO.DIR", "xx needle yy NEEDLE\r\n" + directoryBytes(100));
  kv::DirectoryView view("TWO.DIR", mouse);
  const SearchRecord found = search(view, "needle", {"x", kv::keyEsc});
  ASSERT_EQ(found.matches.size(), 2u);
  EXPECT_EQ(found.matches[0].substr(0, 5), "3:4:N");
  EXPECT_EQ(found.matches[1].substr(0, 6), "3:14:N");
  EXPECT_EQ(found.lastStatus.substr(0, prompt.size()), prompt);
  EXPECT_FALSE(found.keysLeft);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(SearchTest, NoMatchScansALargeFileToTheEnd) {
  const std::string bytes = directoryBytes(1000, 1000 * line - 30);
  ScratchFolder::write("BIG.DIR", bytes);
  kv::DirectoryView view("BIG.DIR", mouse);
  view.act(kv::keyPgDn);
  const std::string areaBefore = screen().row(3);
  const SearchRecord found = search(view, "nowhere", anyKeys(1));
  EXPECT_TRUE(found.matches.empty());
  EXPECT_EQ(found.lastStatus, complete);
  EXPECT_EQ(screen().attr(24, 45), 0xF0);
  EXPECT_EQ(screen().text(1, 73, 6), " 100% ");
  EXPECT_EQ(screen().attr(1, 73), 0x1F) << "the last chunk came from the disk";
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(screen().row(3), areaBefore) << "nothing matched, the page stays";
  EXPECT_EQ(view.position().topOffset, page) << "the browser's position is left alone";
  view.act(kv::keyPgDn);  // the next page after the search is the right one
  EXPECT_EQ(screen().text(3, 1, 8), "LINE43..");
}

TEST_F(SearchTest, ALargeFileIsSearchedFromMemoryThenFromTheDisk) {
  std::string bytes = directoryBytes(1000);
  bytes.replace(9 * line + 20, 6, "Target");    // line 10: the first chunk, from memory
  bytes.replace(899 * line + 20, 6, "TARGET");  // line 900: far beyond the memory copy
  ScratchFolder::write("BIG.DIR", bytes);
  kv::DirectoryView view("BIG.DIR", mouse);
  const SearchRecord found = search(view, "target", anyKeys(3));
  ASSERT_EQ(found.matches.size(), 2u);
  EXPECT_EQ(found.matches[0], "12:21:TARGET:23");  // 7 on 1: from the memory copy
  // Line 900 is line 18 of the chunk at 42 pages (chunks are 21 lines): screen row 20.
  EXPECT_EQ(found.matches[1], "20:21:TARGET:31");  // 15 on 1: from the disk
  EXPECT_EQ(found.lastStatus, complete);
  EXPECT_FALSE(found.keysLeft);
}

TEST_F(SearchTest, AMatchAcrossAChunkBoundaryIsNotFound) {
  std::string bytes = directoryBytes(100);
  bytes[20 * line - 3] = 'Q';  // the end of line 20: "Q LINE21" lies inside the first chunk
  bytes[21 * line - 3] = 'Q';  // the end of line 21: "Q LINE22" runs across the chunks
  ScratchFolder::write("EDGE.DIR", bytes);
  kv::DirectoryView view("EDGE.DIR", mouse);
  const SearchRecord found = search(view, "q line2", anyKeys(2));
  ASSERT_EQ(found.matches.size(), 1u);
  EXPECT_EQ(found.matches[0], "22:79:Q :23");  // runs on into row 23
  EXPECT_EQ(found.lastStatus, complete);
}

TEST_F(SearchTest, TheFinalChunkIsAlignedWithTheEndAndMayRepeatAMatch) {
  // 50 lines: chunks at lines 1, 22 and, aligned with the end, 30.
  std::string bytes = directoryBytes(50);
  bytes.replace(34 * line + 5, 4, "MARK");  // line 35: in the second chunk and the final one
  ScratchFolder::write("TAIL.DIR", bytes);
  kv::DirectoryView view("TAIL.DIR", mouse);
  const SearchRecord found = search(view, "mark", anyKeys(3));
  const std::vector<std::string> expected = {"16:6:MARK:23", "8:6:MARK:23"};
  EXPECT_EQ(found.matches, expected);
  EXPECT_EQ(found.lastStatus, complete);
  EXPECT_FALSE(found.keysLeft);
}

TEST_F(SearchTest, AChunkOfWideLinesHoldsThePageAndItsMatchShowsWhole) {
  std::string bytes;
  for (int i = 0; i < 40; ++i) bytes += std::string(298, '.') + "\r\n";  // 299 cells a line
  bytes.replace(9 * 300 + 99, 6, "needle");  // line 10: the last of the second chunk of 5 lines
  ScratchFolder::write("WIDE.DIR", bytes);
  kv::DirectoryView view("WIDE.DIR", mouse);
  EXPECT_EQ(view.position().pageBytes, 5 * 300);
  const SearchRecord found = search(view, "needle", anyKeys(2));
  const std::vector<std::string> expected = {"19:16:NEEDLE:23"};  // cell 4 x 299 + 99
  EXPECT_EQ(found.matches, expected);
  EXPECT_EQ(found.lastStatus, complete);
}

TEST_F(SearchTest, AOneCharacterTextDoesNothing) {
  ScratchFolder::write("ONE.DIR", directoryBytes(100));
  kv::DirectoryView view("ONE.DIR", mouse);
  view.showPage(false);
  backend->text("a").key(kv::keyEnter);
  kv::runSearch(view);
  EXPECT_EQ(screen().text(24, 1, 75), std::string(75, ' '));
  EXPECT_EQ(screen().attr(24, 1), 0x1E);
  EXPECT_EQ(beeps(), 0);
  backend->text("ine1").key(kv::keyEnter).text("x").key(kv::keyEsc);
  kv::runSearch(view);
  EXPECT_TRUE(backend->scriptDone());
  EXPECT_EQ(screen().text(24, 1, 75), std::string(75, ' '));
}

}  // namespace
