#pragma once
// Where the browser's page stands in a directory file and how the paging keys move it. Sizes and
// offsets are 64-bit: files beyond 4 GiB and first lines of any length page correctly.
//
// Every line is taken to be as long as the first, and shows as its characters and one blank for
// its end, running on from column 80 to the next row. A page holds the lines that the 21 rows of
// the page area show whole: 21 lines of up to 79 characters, fewer of wider lines (20 of 80
// characters, 4 of 400), so paging shows every line whole. A first line wider than the whole area
// makes the page a window of 21 rows of 80 bytes that the keys move by rows and by pages, so that
// the page, and what one key reads, stays small whatever the lines.

#include <cstdint>

#include "reader/page_area.h"

namespace kv {

inline constexpr std::int64_t HeadBytes = 32000;  // bytes of a larger file held in memory
inline constexpr std::int64_t HeadLimit = 30000;  // pages starting here or above come from memory

struct PagePosition {
  std::int64_t fileLength = 0;
  std::int64_t lineLength = 0;  // the first line's length plus its line end; a row of 80 bytes
                                // when that line is wider than the page area
  std::int64_t pageBytes = 0;   // the lines the area shows whole (at most PageLines), or the
                                // whole file when it is shorter
  std::int64_t topOffset = 0;
};

// lineEndLength: 2 for CR LF, 1 for a CR or an LF alone.
PagePosition firstPage(std::int64_t fileLength, std::int64_t firstLineLength,
                       std::int64_t lineEndLength = 2);

// The file now ends at `length` (it shrank while open): later moves stop there. A page holds no
// more than the file.
void endFileAt(PagePosition& position, std::int64_t length);

enum class PagingKey { pageUp, pageDown, lineUp, lineDown, home, end };

// Moves the page for one key; returns true when the move beeps.
bool movePage(PagePosition& position, PagingKey key);

}  // namespace kv
