/*
 * Checks the arithmetic of paging through a file by byte offsets, with no file or screen involved.
 * firstPage works out the line length and page size from the file length and the first line, with
 * the top at 0. movePage then changes the top in place for one key and returns whether the browser
 * beeps. Because the first line sets the step for the whole file, a top offset may fall inside a
 * line.
 */
#include "reader/directory_paging.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kv::PagingKey;

struct MoveCase {
  const char* what;
  std::int64_t fileLength;
  std::int64_t firstLine;  // without its CR LF
  // Byte offset of the page's first byte before the key, set directly so that a case can start
  // anywhere, even inside a line.
  std::int64_t top;
  PagingKey key;
  std::int64_t expectedTop;
  bool beeps;
};

constexpr std::int64_t line = 81;         // 79 characters and CR LF
constexpr std::int64_t page = 21 * line;  // 1701
constexpr std::int64_t length = 100 * line;
constexpr std::int64_t ragged = length + 40;  // not a multiple of the line length
// The LL suffix makes the shift 64 bits wide; 5 << 30 does not fit in a 32-bit int.
constexpr std::int64_t huge = 5LL << 30;      // beyond 4 GiB

TEST(DirectoryPaging, PageBytesIsTwentyOneLinesOrTheWholeFile) {
  EXPECT_EQ(kv::firstPage(length, 79).pageBytes, page);
  EXPECT_EQ(kv::firstPage(500, 79).pageBytes, 500);
  EXPECT_EQ(kv::firstPage(huge, 79).topOffset, 0);
}

TEST(DirectoryPaging, APageHoldsTheLinesTheAreaShowsWholeAndAWiderLineIsPagedByRows) {
  struct Case {
    std::int64_t firstLine, lineEnd, lineLength, pageBytes;
  };
  // A line takes its characters and one more cell, and the area has 21 * 80 = 1680 cells. A first
  // line of 400 takes 401, so four fit whole and the page is 4 * 402 bytes. From 1680 characters
  // on not even one fits, and paging goes by rows of 80 bytes.
  const Case cases[] = {
      {0, 2, 2, 21 * 2},         // empty lines
      {79, 2, 81, 21 * 81},      // 80 cells: one row each
      {79, 1, 80, 21 * 80},      // LF ends
      {80, 2, 82, 20 * 82},      // 81 cells: 20 lines fill 1620 of the 1680 cells
      {400, 2, 402, 4 * 402},    //
      {1679, 2, 1681, 1681},     // one line fills the area
      {1680, 2, 80, 1680},       // wider than the area: rows of 80 bytes
      {2000, 2, 80, 1680},       //
      {5LL << 30, 2, 80, 1680},  // a file without line ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    const kv::PagePosition p = kv::firstPage(huge, c.firstLine, c.lineEnd);
    EXPECT_EQ(p.lineLength, c.lineLength);
    EXPECT_EQ(p.pageBytes, c.pageBytes);
    // Two bytes a line are taken off for CR LF: 1701 - 21 * 2 = 1659 characters, within the 1680
    // cells.
    EXPECT_LE(p.pageBytes - p.pageBytes / p.lineLength * 2, 21 * 80) << "the area shows it";
  }
}

TEST(DirectoryPaging, KeysMoveAndBeepAsTheBrowserDoes) {
  // The last top is the file length less a page, here 8100 - 1701 = 6399. PgDn from 5000 would
  // reach 6701, so it stops at 6399 and beeps. Downward moves beep even when they land there
  // exactly. Upward the keys differ: PgUp landing exactly on 0 is silent, while Up from the second
  // line beeps on reaching 0.
  const std::vector<MoveCase> cases = {
      {"short file: PgUp", 500, 79, 0, PagingKey::pageUp, 0, true},
      {"short file: PgDn", 500, 79, 0, PagingKey::pageDown, 0, true},
      {"short file: Up", 500, 79, 0, PagingKey::lineUp, 0, true},
      {"short file: Down", 500, 79, 0, PagingKey::lineDown, 0, true},
      {"short file: Home", 500, 79, 0, PagingKey::home, 0, false},
      {"short file: End", 500, 79, 0, PagingKey::end, 0, false},
      {"PgDn in the middle", length, 79, 0, PagingKey::pageDown, page, false},
      {"PgDn reaching the end exactly", 2 * page, 79, 0, PagingKey::pageDown, page, true},
      {"PgDn past the end", length, 79, 5000, PagingKey::pageDown, length - page, true},
      {"PgUp landing on the first byte", length, 79, page, PagingKey::pageUp, 0, false},
      {"PgUp with less than a page above", length, 79, page - 1, PagingKey::pageUp, 0, true},
      {"PgUp at the top", length, 79, 0, PagingKey::pageUp, 0, true},
      {"PgUp in the middle", length, 79, 3 * page, PagingKey::pageUp, 2 * page, false},
      {"Up from the second line", length, 79, line, PagingKey::lineUp, 0, true},
      {"Up from the third line", length, 79, 2 * line, PagingKey::lineUp, line, false},
      {"Up from inside the first line", length, 79, 40, PagingKey::lineUp, 0, true},
      {"Down in the middle", length, 79, 0, PagingKey::lineDown, line, false},
      {"Down onto the last page", length, 79, length - page - line, PagingKey::lineDown,
       length - page, true},
      {"Home", length, 79, 4000, PagingKey::home, 0, false},
      {"End", length, 79, 0, PagingKey::end, length - page, false},
      {"End of a ragged file starts inside a line", ragged, 79, 0, PagingKey::end, ragged - page,
       false},
      {"End beyond 4 GiB", huge, 79, 0, PagingKey::end, huge - page, false},
      {"PgDn beyond 4 GiB", huge, 79, (4LL << 30), PagingKey::pageDown, (4LL << 30) + page, false},
      {"Down with a first line of 2000: a row", huge, 2000, 0, PagingKey::lineDown, 80, false},
      {"PgDn with a first line of 2000", huge, 2000, 0, PagingKey::pageDown, 1680, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kv::PagePosition position = kv::firstPage(c.fileLength, c.firstLine);
    position.topOffset = c.top;
    EXPECT_EQ(kv::movePage(position, c.key), c.beeps);
    EXPECT_EQ(position.topOffset, c.expectedTop);
  }
  // Confirms that the ragged case tests what it says: 8140 - 1701 = 6439 is 79 whole lines and 40
  // bytes.
  EXPECT_NE((ragged - page) % line, 0);
}

TEST(DirectoryPaging, RepeatedPgDnEndsOnTheLastPageBytes) {
  kv::PagePosition position = kv::firstPage(ragged, 79);
  int beeps = 0;
  // The top goes 1701, 3402, 5103; the fourth step would reach 6804, past the last top of 6439, so
  // it stops there and beeps, as do the six after it.
  for (int i = 0; i < 10; ++i) beeps += kv::movePage(position, PagingKey::pageDown) ? 1 : 0;
  EXPECT_EQ(position.topOffset, ragged - page);
  EXPECT_EQ(beeps, 10 - 3);  // three PgDn stay before the end; every later one beeps
}

}  // namespace
