#pragma once
// Where the browser's page stands in a directory file and how the paging keys move it. Sizes and
// offsets are 64-bit: files beyond 4 GiB and first lines of any length page correctly.

#include <cstdint>

namespace kv {

inline constexpr std::int64_t PageLines = 21;
inline constexpr std::int64_t HeadBytes = 32000;  // bytes of a larger file held in memory
inline constexpr std::int64_t HeadLimit = 30000;  // pages starting here or above come from memory

struct PagePosition {
  std::int64_t fileLength = 0;
  std::int64_t lineLength = 0;  // the first line's length plus its CR LF
  std::int64_t pageBytes = 0;   // PageLines lines, or the whole file when it is shorter
  std::int64_t topOffset = 0;
};

PagePosition firstPage(std::int64_t fileLength, std::int64_t firstLineLength);

enum class PagingKey { pageUp, pageDown, lineUp, lineDown, home, end };

// Moves the page for one key; returns true when the move beeps.
bool movePage(PagePosition& position, PagingKey key);

}  // namespace kv
