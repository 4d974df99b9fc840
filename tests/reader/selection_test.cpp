/*
 * Tests the selection screen in layers: first the rules that move a highlight through a grid of
 * pages with 3 columns of 18 rows, then the mapping of the pointer to a cell, and last the drawn
 * screen driven by keys and mouse reports. The highlighted cell in the selection object is the
 * state they all share. Input is turned into a key or a pointer move by nextInput, and
 * actOnSelection then carries it out. Tests that enter the browser queue its input beforehand,
 * because the call returns only when the browser is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog_moves.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "platform/program_end.h"
#include "reader/catalog_screen.h"
#include "reader_fixture.h"

namespace {

using kv::CatalogCell;
using kv::CellMove;

// One key press on the grid. Cells are written as page, column, row, so {1, 3, 18} is the last
// cell of page 1.
struct MoveCase {
  const char* what;
  bool secondPage;  // more than 53 entries: page 1 is full
  CatalogCell from;
  CellMove key;
  CatalogCell to;
  // True for a change of page and for a wrap, even one that stays on the only page; false when the
  // highlight just moves to another cell in view.
  bool listRedrawn;
};

// The selection screen's rules for Tab and the arrows, with one page and with two.
TEST(SelectionMoves, PageAndWrapRules) {
  const std::vector<MoveCase> cases = {
      // Fewer than 54 entries: one page.
      {"Tab stays on page 1", false, {1, 2, 5}, CellMove::nextPage, {1, 2, 5}, true},
      {"Right from column 3 wraps to column 1", false, {1, 3, 7}, CellMove::right, {1, 1, 7}, true},
      {"Down from the last cell wraps to the first",
       false,
       {1, 3, 18},
       CellMove::down,
       {1, 1, 1},
       true},
      {"Up from the first cell goes to the last", false, {1, 1, 1}, CellMove::up, {1, 3, 18}, true},
      {"Left from column 1 goes to column 3", false, {1, 1, 4}, CellMove::left, {1, 3, 4}, true},
      {"Down within a column", false, {1, 2, 5}, CellMove::down, {1, 2, 6}, false},
      {"Down from row 18 to the next column", false, {1, 1, 18}, CellMove::down, {1, 2, 1}, false},
      {"Up from row 1 to the previous column", false, {1, 2, 1}, CellMove::up, {1, 1, 18}, false},
      {"Right within the page", false, {1, 1, 9}, CellMove::right, {1, 2, 9}, false},
      // Exactly 54 or 55 entries: two pages.
      {"Tab to page 2", true, {1, 2, 5}, CellMove::nextPage, {2, 2, 5}, true},
      {"Tab back to page 1", true, {2, 2, 5}, CellMove::nextPage, {1, 2, 5}, true},
      {"Right from column 3 of page 1", true, {1, 3, 7}, CellMove::right, {2, 1, 7}, true},
      {"Right from column 3 of page 2", true, {2, 3, 7}, CellMove::right, {1, 1, 7}, true},
      {"Down from the last cell of page 1", true, {1, 3, 18}, CellMove::down, {2, 1, 1}, true},
      {"Left from column 1 of page 1 goes to page 2",
       true,
       {1, 1, 4},
       CellMove::left,
       {2, 3, 4},
       true},
      {"Up from the first cell of page 2", true, {2, 1, 1}, CellMove::up, {1, 3, 18}, true},
      {"Up from the first cell of page 1", true, {1, 1, 1}, CellMove::up, {2, 3, 18}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because moveCell changes the cell in place and reports through its result whether
    // the list has to be drawn again.
    CatalogCell cell = c.from;
    EXPECT_EQ(kv::moveCell(cell, c.key, c.secondPage), c.listRedrawn);
    EXPECT_EQ(cell, c.to);
  }
}

struct PointerCase {
  int column, row;
  CatalogCell to;
};

// The grid row is the screen row less 5, held to at most 18: row 12 gives 7, and rows 24 and 25
// both give 18. Columns 2 and 78 lie outside the list and keep the current list column, while the
// row still follows the pointer. The page never changes.
TEST(SelectionMoves, PointerRules) {
  const CatalogCell from{2, 2, 10};
  const std::vector<PointerCase> cases = {
      {3, 6, {2, 1, 1}},    {25, 23, {2, 1, 18}}, {26, 12, {2, 2, 7}}, {28, 12, {2, 2, 7}},
      {29, 24, {2, 2, 18}}, {51, 25, {2, 2, 18}}, {55, 8, {2, 3, 3}},  {77, 8, {2, 3, 3}},
      {78, 15, {2, 2, 10}}, {2, 15, {2, 2, 10}},  {52, 6, {2, 2, 1}},
  };
  for (const auto& c : cases) {
    kv::Mouse mouse;
    kv::CatalogSelection selection(kv::readerSelectionRules, mouse);
    selection.highlightCell = from;
    // The result tells whether the highlight moved. At column 78, row 15 the list column is kept
    // and the row is 15 - 5 = 10, which is the starting cell, so false is expected.
    EXPECT_EQ(selection.pointAt(c.column, c.row), !(c.to == from)) << c.column << "," << c.row;
    EXPECT_EQ(selection.highlightCell, c.to) << c.column << "," << c.row;
  }
}

// The selection screen over a catalog of `entries` entries, of which the files of the even ones
// exist.
struct SelectionScreenTest : ReaderFixture {
  explicit SelectionScreenTest(bool withMouse = false) : ReaderFixture(withMouse) {
    // The extension here matches the names of the files written by fill, which is how an entry is
    // found to be available.
    selection.header = {"", ".DIR"};
  }
  // Fills the grid in reading order of the list, down each column and then on to the next: entry
  // 19 heads column 2, entry 37 heads column 3 and entry 55 opens page 2. The drawing comes last
  // because it shows what the grid holds at that moment.
  void fill(int entries) {
    CatalogCell cell;
    for (int i = 1; i <= entries; ++i) {
      const std::string number = std::to_string(i);
      std::string name = "F";
      name += number;
      std::string description = "Entry number ";
      description.append(number).append(" with a long description");
      selection.grid.at(cell) = {name, description};
      if (i % 2 == 0) ScratchFolder::write(name + ".DIR", "a line\r\n");
      kv::advanceCell(cell);
    }
    kv::drawCatalogScreen();
    selection.drawCatalogList();
    selection.showSelection();
  }
  // Acts on the key directly, without going through nextInput or the keyboard queue.
  void press(const std::string& key) { kv::actOnSelection(selection, {key}); }

  kv::CatalogSelection selection{kv::readerSelectionRules, mouse};
};

TEST_F(SelectionScreenTest, ScreenHighlightAndNotAvailable) {
  // One entry more than a page holds, so that page 2 exists and has a single filled cell. Entry 1
  // is highlighted first and has no file, which brings up the message and the one beep.
  fill(55);
  Screen s = screen();
  // Descriptions are cut to 23 characters, and the three list columns start at screen columns 3,
  // 29 and 55.
  EXPECT_EQ(s.lines(1, 25),
            "┌─ Mar 07/92 ──────────────────────────────────────────────────────────────────┐\n"
            "│                  ┌──────────────────────────────────────┐                    │\n"
            "│                  │  Korvane Offline Catalog Reader 1.9  │█                   │\n"
            "│                  └──────────────────────────────────────┘█                   │\n"
            "│                    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                   │\n"
            "│ Entry number 1 with a l   Entry number 19 with a    Entry number 37 with a   │\n"
            "│ Entry number 2 with a l   Entry number 20 with a    Entry number 38 with a   │\n"
            "│ Entry number 3 with a l   Entry number 21 with a    Entry number 39 with a   │\n"
            "│ Entry number 4 with a l   Entry number 22 with a    Entry number 40 with a   │\n"
            "│ Entry number 5 with a l   Entry number 23 with a    Entry number 41 with a   │\n"
            "│ Entry number 6 with a l   Entry number 24 with a    Entry number 42 with a   │\n"
            "│ Entry number 7 with a l   Entry number 25 with a    Entry number 43 with a   │\n"
            "│ Entry number 8 with a l   Entry number 26 with a    Entry number 44 with a   │\n"
            "│ Entry number 9 with a l   Entry number 27 with a    Entry number 45 with a   │\n"
            "│ Entry number 10 with a    Entry number 28 with a    Entry number 46 with a   │\n"
            "│ Entry number 11 with a    Entry number 29 with a    Entry number 47 with a   │\n"
            "│ Entry number 12 with a    Entry number 30 with a    Entry number 48 with a   │\n"
            "│ Entry number 13 with a    Entry number 31 with a    Entry number 49 with a   │\n"
            "│ Entry number 14 with a    Entry number 32 with a    Entry number 50 with a   │\n"
            "│ Entry number 15 with a    Entry number 33 with a    Entry number 51 with a   │\n"
            "│ Entry number 16 with a    Entry number 34 with a    Entry number 52 with a   │\n"
            "│ Entry number 17 with a    Entry number 35 with a    Entry number 53 with a   │\n"
            "│ Entry number 18 with a    Entry number 36 with a    Entry number 54 with a   │\n"
            "│ Not Available                                                                │\n"
            "└─ F1 for Help ─────────── Enter to view  Esc to quit ─────── ↑  ↓  →  ←  TAB ─┘\n");
  EXPECT_EQ(s.text(25, 3, 13), " F1 for Help ");
  EXPECT_EQ(s.attr(25, 3), 0x14);
  // Here the arrows are compared as the raw bytes in video memory, whereas lines() gives them as
  // readable characters.
  EXPECT_EQ(s.text(25, 62, 17), " \x18  \x19  \x1a  \x1b  TAB ");
  EXPECT_EQ(s.text(6, 3, 23), "Entry number 1 with a l");
  EXPECT_EQ(s.attr(6, 3), 0x70) << "the highlight";
  EXPECT_EQ(s.text(24, 3, 13), "Not Available");
  EXPECT_EQ(s.attr(24, 3), 0x04);
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(s.text(7, 3, 23), "Entry number 2 with a l");
  EXPECT_EQ(s.attr(7, 3), 0x1E);
  EXPECT_EQ(s.text(6, 29, 16), "Entry number 19 ");

  press(kv::keyDown);  // entry 2 exists
  s = screen();
  EXPECT_EQ(s.attr(6, 3), 0x1E) << "the old highlight is drawn again";
  EXPECT_EQ(s.attr(7, 3), 0x70);
  // Moving to an entry that has a file must wipe the message left by the one before, and must not
  // beep again.
  EXPECT_EQ(s.text(24, 3, 20), std::string(20, ' '));
  EXPECT_EQ(beeps(), 1);

  // Tab keeps the column and row, so the highlight goes from entry 2 to the second cell of page 2.
  // That cell is empty, which also counts as not available.
  press(kv::keyTab);  // page 2: entry 55 and empty cells
  s = screen();
  EXPECT_EQ(s.lines(1, 25),
            "┌─ Mar 07/92 ──────────────────────────────────────────────────────────────────┐\n"
            "│                  ┌──────────────────────────────────────┐                    │\n"
            "│                  │  Korvane Offline Catalog Reader 1.9  │█                   │\n"
            "│                  └──────────────────────────────────────┘█                   │\n"
            "│                    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                   │\n"
            "│ Entry number 55 with a    ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ ..                        ..                        ..                       │\n"
            "│ Not Available                                                                │\n"
            "└─ F1 for Help ─────────── Enter to view  Esc to quit ─────── ↑  ↓  →  ←  TAB ─┘\n");
  EXPECT_EQ(selection.highlightCell, (CatalogCell{2, 1, 2}));
  EXPECT_EQ(s.text(6, 3, 23), "Entry number 55 with a ");
  EXPECT_EQ(s.text(7, 3, 23), "..                     ");
  EXPECT_EQ(s.attr(7, 3), 0x70);
  // An empty cell's description is the two dots in columns 3 and 4, so column 5 already has the
  // normal colour.
  EXPECT_EQ(s.attr(7, 5), 0x1E) << "the highlight covers the description's own characters";
  EXPECT_EQ(s.text(24, 3, 13), "Not Available");
}

TEST_F(SelectionScreenTest, ASecondPageOnlyWhenPageOneIsFull) {
  struct Case {
    int entries;
    int pageAfterTab;
    const char* firstCellOfPage;  // what the list shows at row 6, column 3 after Tab
  };
  // With 53 entries the last cell of page 1 is free and Tab stays there. With 54 the page is full
  // and Tab leads to page 2, although that page is still empty.
  for (const Case& c : {Case{53, 1, "Entry number 1 with a l"}, Case{54, 2, ".."},
                        Case{55, 2, "Entry number 55 with a "}}) {
    SCOPED_TRACE(c.entries);
    // The three cases share one selection, so the entries and the highlight of the case before
    // have to be cleared first.
    kv::clearCatalog(selection.grid);
    selection.highlightCell = {};
    fill(c.entries);
    press(kv::keyTab);
    EXPECT_EQ(selection.highlightCell.page, c.pageAfterTab);
    EXPECT_EQ(screen().text(6, 3, std::string(c.firstCellOfPage).size()), c.firstCellOfPage);
    selection.highlightCell = {1, 3, 18};
    // The highlight is placed by hand rather than by a move, so the previous cell is set with it
    // to keep the two in step.
    selection.previousCell = selection.highlightCell;
    press(kv::keyDown);  // from the last cell of page 1
    // Down from the last cell goes to the first cell of page 2, or back to the first cell of page
    // 1 when there is no second page.
    EXPECT_EQ(selection.highlightCell, (CatalogCell{c.pageAfterTab, 1, 1}));
  }
}

TEST_F(SelectionScreenTest, EnterOpensTheBrowserAndTheScreenIsRedrawn) {
  fill(10);
  press(kv::keyDown);
  // Queued before Enter is pressed, because the browser runs inside that call and needs the Esc to
  // return.
  backend->key(kv::keyEsc);
  press(kv::keyEnter);
  const Screen s = screen();
  // The browser's page has been replaced by the time the call returns, so it is looked for among
  // the recorded frames.
  EXPECT_TRUE(std::any_of(backend->frames.begin(), backend->frames.end(),
                          [](const Screen& shot) { return shot.text(3, 1, 6) == "a line"; }));
  EXPECT_EQ(s.text(3, 22, 36), " Korvane Offline Catalog Reader 1.9 ") << "the title box again";
  EXPECT_EQ(s.attr(7, 3), 0x70);
  EXPECT_EQ(selection.highlightCell, (CatalogCell{1, 1, 2}));
}

TEST_F(SelectionScreenTest, EscEndsTheRun) {
  fill(3);
  EXPECT_THROW(press(kv::keyEsc), pc::ProgramEnd);
}

// Adds a mouse that is detected and confined as in a real run. The range is in units of 8 to a
// character cell, counted from 0: 8 to 624 is columns 2 to 79, and 40 to 192 is rows 6 to 25.
struct PointerScreenTest : SelectionScreenTest {
  PointerScreenTest() : SelectionScreenTest(true) {
    mouse.mouseDetect();
    mouse.mouseSetRange(8, 78 * 8, 5 * 8, 24 * 8);
  }
};

TEST_F(PointerScreenTest, ThePointerMovesTheHighlightButNeverThePage) {
  fill(60);
  press(kv::keyTab);
  // On page 2 these reports give list column 2 with row 10 - 5 = 5, then row 18 because row 25 is
  // past the list, then the top of column 3.
  backend->mouse(30, 10, 0).mouse(27, 25, 0).mouse(60, 6, 0);
  std::vector<CatalogCell> cells;
  for (int i = 0; i < 3; ++i) {
    const kv::SelectionInput input = selection.nextInput();
    EXPECT_TRUE(input.pointerMoved);
    kv::actOnSelection(selection, input);
    cells.push_back(selection.highlightCell);
  }
  const std::vector<CatalogCell> expected = {{2, 2, 5}, {2, 2, 18}, {2, 3, 1}};
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(screen().attr(6, 55), 0x70);
  // Row 23 is where grid row 18 is shown, so this is the cell the highlight has just left, back in
  // its normal colour.
  EXPECT_EQ(screen().attr(23, 29), 0x1E);
}

TEST_F(PointerScreenTest, ButtonsStandForKeys) {
  fill(10);
  // Quick clicks, released before the next poll: each stands for its key once.
  backend->mouse(4, 6, 1).mouse(4, 6, 0, 0.001);  // left: Enter
  kv::SelectionInput input = selection.nextInput();
  EXPECT_EQ(input.key, kv::keyEnter);
  EXPECT_FALSE(input.pointerMoved);
  backend->mouse(4, 6, 3).mouse(4, 6, 0, 0.001);  // left and right: F1
  EXPECT_EQ(selection.nextInput().key, kv::keyF1);
  backend->mouse(4, 6, 2).mouse(4, 6, 0, 0.001);  // right: Esc
  EXPECT_EQ(selection.nextInput().key, kv::keyEsc);
}

TEST_F(PointerScreenTest, LeavingTheBrowserWithTheRightButtonDoesNotEndTheRun) {
  fill(10);
  // A run may have a pause of 0.1, 0.2 or 0.3, so it is fixed here to be longer than the 0.1 the
  // button is held.
  kv::frameState().scrollPause = 0.2;
  press(kv::keyDown);
  // Right button pressed in the browser and released within the scroll pause.
  backend->mouse(4, 7, 2, 0.5).mouse(4, 7, 0, 0.1).key("x", 0.5);
  press(kv::keyEnter);
  // The queued x must be the next input. If the press that closed the browser were still seen
  // here, the key would be Esc and the run would end.
  const kv::SelectionInput next = selection.nextInput();
  EXPECT_EQ(next.key, "x");
  EXPECT_EQ(selection.highlightCell, (CatalogCell{1, 1, 2}));
}

}  // namespace
