#include "reader/directory_paging.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kv::PagingKey;

struct MoveCase {
  const char* what;
  std::int64_t fileLength;
  std::int64_t firstLine;  // without its CR LF
  std::int64_t top;
  PagingKey key;
  std::int64_t expectedTop;
  bool beeps;
};

constexpr std::int64_t line = 81;         // 79 characters and CR LF
constexpr std::int64_t page = 21 * line;  // 1701
constexpr std::int64_t length = 100 * line;
constexpr std::int64_t ragged = length + 40;  // not a multiple of the line length
constexpr std::int64_t huge = 5LL << 30;      // beyond 4 GiB

TEST(DirectoryPaging, PageBytesIsTwentyOneLinesOrTheWholeFile) {
  EXPECT_EQ(kv::firstPage(length, 79).pageBytes, page);
  EXPECT_EQ(kv::firstPage(500, 79).pageBytes, 500);
  // 21 x 2002 no longer fits in 16 bits.
  EXPECT_EQ(kv::firstPage(huge, 2000).pageBytes, 21 * 2002);
  EXPECT_EQ(kv::firstPage(huge, 2000).topOffset, 0);
}

TEST(DirectoryPaging, KeysMoveAndBeepAsTheBrowserDoes) {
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
      {"Down with a first line of 2000", huge, 2000, 0, PagingKey::lineDown, 2002, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kv::PagePosition position = kv::firstPage(c.fileLength, c.firstLine);
    position.topOffset = c.top;
    EXPECT_EQ(kv::movePage(position, c.key), c.beeps);
    EXPECT_EQ(position.topOffset, c.expectedTop);
  }
  EXPECT_NE((ragged - page) % line, 0);
}

TEST(DirectoryPaging, RepeatedPgDnEndsOnTheLastPageBytes) {
  kv::PagePosition position = kv::firstPage(ragged, 79);
  int beeps = 0;
  for (int i = 0; i < 10; ++i) beeps += kv::movePage(position, PagingKey::pageDown) ? 1 : 0;
  EXPECT_EQ(position.topOffset, ragged - page);
  EXPECT_EQ(beeps, 10 - 3);  // three PgDn stay before the end; every later one beeps
}

}  // namespace
