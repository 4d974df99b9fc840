#include "reader/directory_search.h"

#include <algorithm>
#include <string>

#include "lib/input/field_editor.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"
#include "reader/chunk_reader.h"
#include "reader/cp437_upper.h"
#include "reader/directory_view.h"
#include "reader/folded_finder.h"
#include "reader/line_ends.h"
#include "reader/page_area.h"
#include "reader/position_indicator.h"

namespace kv {

namespace {

constexpr int statusRow = 24;
constexpr int promptColumn = 45;
constexpr std::size_t shortestText = 2;
constexpr int longestText = 30;

// Shows the chunk's matches one after another. False when the search ends here: Esc, or a match
// so far on that the next test would begin at or beyond the chunk size.
bool showMatches(std::string_view raw, const LineEnds& ends, const std::string& needle,
                 std::int64_t pageBytes) {
  const std::string chunkText = withLineEndsHandled(raw, ends);
  const std::string upperChunk = toUpperCp437(chunkText);
  std::size_t resumeAt = 1;
  while (const std::size_t p = findFrom(upperChunk, needle, resumeAt)) {
    // A chunk is a page: the area shows it whole, and the match with it.
    writePageArea(chunkText, makeAttr(yellow, blue));
    writeInPageArea(p - 1, needle, makeAttr(black, brightWhite));
    printAt(statusRow, promptColumn, "Any key to continue or ESC", makeAttr(black, brightWhite));
    if (pc::machine().keyboard.waitKey() == keyEsc) return false;
    printAt(statusRow, promptColumn, std::string(30, ' '), makeAttr(yellow, blue));
    resumeAt = p + 1;
    if (static_cast<std::int64_t>(resumeAt) >= pageBytes) return false;
  }
  return true;
}

}  // namespace

void searchFor(DirectoryView& view, std::string_view text) {
  const PagePosition& p = view.position();
  const std::string needle = toUpperCp437(text);
  const FoldedFinder finder(needle, view.lineEnds());
  ChunkReader chunks(view.file(), p.fileLength, view.source().wholeFile(),
                     view.source().headText());
  std::int64_t chunkOffset = 0;
  bool lastChunk = false;
  for (;;) {
    const std::string_view raw = chunks.chunkAt(chunkOffset, p.pageBytes);
    showPosition(chunkOffset, p.pageBytes, p.fileLength, chunks.lastFromDisk());
    // Only a chunk that holds the needle is turned into text; the others need no more work.
    if (finder.occursIn(raw) && !showMatches(raw, view.lineEnds(), needle, p.pageBytes)) return;
    if (lastChunk || static_cast<std::int64_t>(raw.size()) < p.pageBytes) break;  // the end
    chunkOffset += p.pageBytes;
    if (chunkOffset + p.pageBytes >= p.fileLength) {
      chunkOffset = p.fileLength - p.pageBytes;
      lastChunk = true;
    }
  }
  printAt(statusRow, promptColumn, "Search complete - press any key", makeAttr(black, brightWhite));
  beep();
  pc::machine().keyboard.waitKey();
}

std::string askFindText() {
  printAt(statusRow, 1, "Find: ", makeAttr(brightWhite, blue));
  std::string text;
  editField({.maxLength = longestText,
             .width = longestText,
             .allowed = textChars,
             .row = statusRow,
             .column = 7,
             .attr = fieldAttr},
            text);
  if (text.size() < shortestText) text.clear();
  return text;
}

void runSearch(DirectoryView& view) {
  const std::string text = askFindText();
  if (!text.empty()) searchFor(view, text);
  printAt(statusRow, 1, std::string(75, ' '), makeAttr(yellow, blue));
}

}  // namespace kv
