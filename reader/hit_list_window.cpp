/*
 * Runs the list over the catalog screen: run draws it, then turns each key or click into a move of
 * the bar, a visit to the browser or a printout until Esc. top_ and bar_ count the hits from 0,
 * and moveBar keeps the bar among the rows shown. The lines themselves are not held here but read
 * back from their files through lines_ whenever a row is drawn. At least one hit is needed, since
 * the last index is taken as the size less 1.
 */
#include "reader/hit_list_window.h"

#include <algorithm>
#include <optional>
#include <string>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"
#include "reader/catalog_screen.h"
#include "reader/directory_browser.h"
#include "reader/hit_line_reader.h"
#include "reader/print_hits.h"
#include "reader/saved_status_row.h"

namespace kv {

namespace {

constexpr int windowTop = 3, windowLeft = 1, windowHeight = 21, windowWidth = 80;
constexpr int firstRow = windowTop + 1;
constexpr std::size_t rows = windowHeight - 2;  // hits shown at once
constexpr std::size_t rowWidth = windowWidth - 2;
constexpr std::size_t descriptionWidth = 23;
constexpr std::size_t numberWidth = 7;
constexpr std::size_t lineBytesLooked = 64 << 10;  // of a line, for its match in the browser
constexpr int singleFrame = 1;
constexpr std::string_view keysTitle = " Enter opens  P prints  Esc leaves ";

class HitList {
 public:
  HitList(CatalogSelection& selection, const CatalogHits& hits, const ScreenQuery& query)
      : selection_(selection),
        hits_(hits),
        query_(query),
        lines_(selection.header, selection.grid) {}

  void run();

 private:
  void openList();
  void drawRows();
  void drawRow(std::size_t index);
  void moveBar(std::size_t to);
  bool moveBarFor(const std::string& key);
  void openHit();
  std::string clickKey();
  Mouse& mouse() { return selection_.mouse(); }

  CatalogSelection& selection_;
  const CatalogHits& hits_;
  const ScreenQuery& query_;
  HitLineReader lines_;
  std::size_t top_ = 0, bar_ = 0;
  std::optional<CatalogCell> opened_;
};

void HitList::openList() {
  mouse().mouseHide();
  openWindow({.row = windowTop,
              .column = windowLeft,
              .height = windowHeight,
              .width = windowWidth,
              .attribute = makeAttr(yellow, blue),
              .frameStyle = singleFrame});
  std::string title = " ";
  title.append(hits_.title()).append(" ");
  windowTitle(2, title);
  windowTitle(5, keysTitle);
  drawRows();
  mouse().mouseShow();
}

void HitList::drawRows() {
  // Goes over all 19 rows even when the hits end sooner: drawRow blanks the rest.
  for (std::size_t i = top_; i < top_ + rows; ++i) drawRow(i);
}

void HitList::drawRow(std::size_t index) {
  const int row = firstRow + static_cast<int>(index - top_);
  const int attr = index == bar_ ? makeAttr(black, white) : makeAttr(yellow, blue);
  if (index >= hits_.size()) {
    printAt(row, windowLeft + 1, std::string(rowWidth, ' '), attr);
    return;
  }
  const StoredHit hit = hits_.at(index);
  std::string text(selection_.grid.at(hit.cell).description.substr(0, descriptionWidth));
  text.resize(descriptionWidth + 1, ' ');
  const std::string number = std::to_string(hit.lineNumber);
  // A number of more than 7 digits gets no padding and pushes the line to the right; the min keeps
  // the unsigned subtraction from wrapping.
  text += std::string(numberWidth - std::min(numberWidth, number.size()), ' ') + number + " ";
  const std::size_t lineColumn = text.size();
  // With a number of up to 7 digits, 23 + 1 + 7 + 1 = 32 columns are taken and 78 - 32 = 46 are
  // left.
  const std::size_t room = rowWidth > lineColumn ? rowWidth - lineColumn : 0;
  const std::string line = lines_.start(hit, room);
  text += line;
  text.resize(rowWidth, ' ');
  printAt(row, windowLeft + 1, text, attr);
  // Only the part of the line read for this row is searched, so a match that lies further right is
  // not marked.
  if (const auto match = matchIn(query_, line)) {
    // A match at column 5 of the line begins 32 + 5 = 37 characters into the row, at screen column
    // 39, and is cut to 41 characters so that it stays inside the frame.
    const std::size_t column = lineColumn + match->column;
    printAt(row, windowLeft + 1 + static_cast<int>(column),
            std::string_view(match->text).substr(0, rowWidth - column),
            makeAttr(black, brightWhite));
  }
}

void HitList::moveBar(std::size_t to) {
  const std::size_t before = bar_;
  bar_ = std::min(to, hits_.size() - 1);
  const std::size_t topBefore = top_;
  // Scrolls by the least that brings the bar into view: with top_ 0, moving to hit 19 makes top_
  // 1.
  if (bar_ < top_) top_ = bar_;
  if (bar_ >= top_ + rows) top_ = bar_ - rows + 1;
  mouse().mouseHide();
  if (top_ != topBefore) {
    drawRows();
  } else {
    // The view has not moved, so only the row the bar left and the row it reached are drawn again.
    drawRow(before);
    drawRow(bar_);
  }
  mouse().mouseShow();
}

bool HitList::moveBarFor(const std::string& key) {
  const std::size_t last = hits_.size() - 1;
  if (key == keyUp) {
    moveBar(bar_ == 0 ? 0 : bar_ - 1);
  } else if (key == keyDown) {
    moveBar(std::min(bar_ + 1, last));
  } else if (key == keyPgUp) {
    // The indexes are unsigned: from hit 5 a page up must stop at 0, as 5 - 19 would wrap to a
    // huge number.
    moveBar(bar_ < rows ? 0 : bar_ - rows);
  } else if (key == keyPgDn) {
    moveBar(std::min(bar_ + rows, last));
  } else if (key == keyHome) {
    moveBar(0);
  } else if (key == keyEnd) {
    moveBar(last);
  } else {
    return false;
  }
  return true;
}

void HitList::openHit() {
  const StoredHit hit = hits_.at(bar_);
  // Column 0 and an empty match stand when the bytes looked at hold no match.
  BrowserStart start{static_cast<std::int64_t>(hit.offset), 0, {}};
  if (const auto match = matchIn(query_, lines_.start(hit, lineBytesLooked))) {
    start.column = match->column;
    start.match = match->text;
  }
  mouse().mouseHide();
  closeWindow();
  mouse().mouseShow();
  openDirectoryView(selection_.header, selection_.grid, hit.cell, mouse(), start);
  opened_ = hit.cell;
  // The window was closed before the browser opened, so the catalog is drawn first and the list
  // opened over it; top_ and bar_ are unchanged and the bar is on the same hit again.
  drawCatalogScreen();
  selection_.drawCatalogList();
  selection_.showSelection();
  openList();
}

// What a press of a button stands for: the right one Esc, the left one on a hit's row Enter,
// with the bar moved there first.
std::string HitList::clickKey() {
  Mouse& m = mouse();
  m.mousePoll();
  if (m.mouseClick() == 0) return {};
  // Cleared before the press is judged, so one that falls on no hit is used up too.
  m.clearClick();
  if (m.mouseButtons() == buttonRight) return std::string(keyEsc);
  const int row = mouseYToRow(m.mouseY());
  if (m.mouseButtons() == buttonLeft && row >= firstRow &&
      row < firstRow + static_cast<int>(rows) &&
      top_ + static_cast<std::size_t>(row - firstRow) < hits_.size()) {
    // With top_ 10, a click on row 6 picks hit 10 + (6 - 4) = 12.
    moveBar(top_ + static_cast<std::size_t>(row - firstRow));
    return std::string(keyEnter);
  }
  return {};
}

void HitList::run() {
  openList();
  for (;;) {
    std::string key = readKeyString();
    // The mouse is asked only when the keyboard gave nothing.
    if (key.empty() && mouse().mousePresent()) key = clickKey();
    if (key == keyEsc) break;
    if (key == keyEnter) {
      openHit();
    } else if (key == "P" || key == "p") {
      const SavedStatusRow row;
      printHits(selection_.header, selection_.grid, hits_, lines_);
    } else {
      moveBarFor(key);
    }
  }
  mouse().mouseHide();
  closeWindow();
  mouse().mouseShow();
  // A right button still held must not also act on the catalog screen.
  if (mouse().mousePresent() && mouse().mouseClick() != 0)
    pc::machine().clock.pause(frameState().scrollPause);
  // If no hit was opened, or the last one belongs to the entry already highlighted, the catalog
  // list needs no new drawing.
  if (opened_ && !(*opened_ == selection_.highlightCell)) {
    selection_.dropHighlight();
    selection_.highlightCell = *opened_;
    selection_.drawCatalogList();
  }
}

}  // namespace

void showHitList(CatalogSelection& selection, const CatalogHits& hits, const ScreenQuery& query) {
  HitList(selection, hits, query).run();
}

}  // namespace kv
