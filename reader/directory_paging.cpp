/*
 * Sizes a page from the file's first line and moves its top offset key by key. firstPage sets up
 * the position, movePage then changes only topOffset, and endFileAt lowers the sizes but leaves
 * topOffset to the next move.
 */
#include "reader/directory_paging.h"

#include <algorithm>

namespace kv {

namespace {

std::int64_t lastTop(const PagePosition& p) {
  return std::max<std::int64_t>(p.fileLength - p.pageBytes, 0);
}

// PgDn and Down stop, with a beep, once the page reaches the end of the file.
bool stopAtEnd(PagePosition& p) {
  // With 1000 bytes and pages of 300, a top moved to 900 is pulled back to 700, so the last page
  // is a full one.
  if (p.topOffset + p.pageBytes < p.fileLength) return false;
  p.topOffset = lastTop(p);
  return true;
}

}  // namespace

PagePosition firstPage(std::int64_t fileLength, std::int64_t firstLineLength,
                       std::int64_t lineEndLength) {
  PagePosition p;
  p.fileLength = fileLength;
  const std::int64_t cells = firstLineLength + 1;  // the end shows as one blank
  // 79 characters take 80 cells, so 1680 / 80 = 21 lines; 400 take 401 and give 4. Shorter lines
  // are capped at PageLines.
  const std::int64_t wholeLines =
      std::min(std::int64_t{pageCells} / cells, std::int64_t{PageLines});
  if (wholeLines > 0) {
    p.lineLength = firstLineLength + lineEndLength;
    p.pageBytes = std::min(wholeLines * p.lineLength, fileLength);
  } else {
    p.lineLength = pageColumns;
    p.pageBytes = std::min(std::int64_t{pageCells}, fileLength);
  }
  return p;
}

void endFileAt(PagePosition& p, std::int64_t length) {
  p.fileLength = std::min(p.fileLength, length);
  p.pageBytes = std::min(p.pageBytes, p.fileLength);
}

bool movePage(PagePosition& p, PagingKey key) {
  switch (key) {
    case PagingKey::pageUp:
      if (p.topOffset < p.pageBytes) {
        p.topOffset = 0;
        return true;
      }
      p.topOffset -= p.pageBytes;
      return false;
    case PagingKey::pageDown:
      p.topOffset += p.pageBytes;
      return stopAtEnd(p);
    case PagingKey::lineUp:
      p.topOffset -= p.lineLength;
      // Reaching 0 exactly beeps here, whereas a pageUp from exactly one page down lands on 0
      // silently.
      if (p.topOffset > 0) return false;
      p.topOffset = 0;
      return true;
    case PagingKey::lineDown:
      p.topOffset += p.lineLength;
      return stopAtEnd(p);
    case PagingKey::home:
      p.topOffset = 0;
      return false;
    case PagingKey::end:
      p.topOffset = lastTop(p);
      return false;
  }
  return false;
}

}  // namespace kv
