/*
 * Exercises the window stack: opening, drawing, titling, printing into and closing windows, with
 * the limits at which opening is refused. The stack is global state behind the kv functions, so
 * the fixture resets it for every test and gives the test a machine of its own. Most tests fill
 * the screen with a pattern, take a snapshot, draw, and compare cells, because closing a window
 * has to bring back exactly what lay under its frame and shadow. The growth of an exploding window
 * is also tested alone through ExplodeSteps, which needs no machine.
 */
#include "lib/screen/windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib/screen/explode_steps.h"
#include "lib/screen/screen.h"
#include "platform/run_time_error.h"
#include "support/screen.h"
#include "support/test_machine.h"

namespace {

using Cells = std::vector<std::uint16_t>;

// The member t is built before the constructor body runs, so initWindows already finds a machine.
// It is mutable because the const helpers hand out a writable reference to its video memory.
class Windows : public testing::Test {
 protected:
  Windows() { kv::initWindows(); }
  // Every cell different, so that a cell restored to the wrong place shows.
  void fillWithPattern() {
    // 251 and 127 have no common factor, so the pair of remainders repeats only after 251 * 127 =
    // 31877 cells, far more than the 2000 filled here.
    for (int i = 0; i < 25 * 80; ++i) {
      video().poke(pc::colourSegment, i, static_cast<std::uint16_t>((i % 251) | ((i % 127) << 8)));
    }
  }
  Cells snapshot() const { return Screen(video()).cells; }
  pc::VideoMemory& video() const { return t.machine.video; }
  mutable TestMachine t;
};

TEST(ExplodeSteps, GrowFromTheCentreInSixSteps) {
  kv::ExplodeSteps steps(12, 20, 12, 40);
  std::vector<std::vector<int>> boxes;
  // next fills the box and returns true while there is one to draw; the false that ends the loop
  // comes after the full-size box.
  for (kv::Box b{}; steps.next(b);) boxes.push_back({b.row, b.column, b.height, b.width});
  const std::vector<std::vector<int>> expected{{17, 36, 2, 8},  {16, 32, 4, 16},  {15, 28, 6, 24},
                                               {14, 24, 8, 32}, {13, 20, 10, 40}, {12, 20, 12, 40}};
  EXPECT_EQ(boxes, expected);
}

TEST(ExplodeSteps, ANarrowWindowStepsOneColumnAndAWideOneAtMostFour) {
  kv::ExplodeSteps narrow(1, 1, 10, 5);  // s = 5 \ 10 + 1 = 1
  kv::Box b{};
  ASSERT_TRUE(narrow.next(b));
  EXPECT_EQ(b.column, 1 + 5 / 2 - 1);
  kv::ExplodeSteps wide(1, 1, 3, 78);  // s = 78 \ 3 + 1 = 27, held at 4
  ASSERT_TRUE(wide.next(b));
  EXPECT_EQ(b.column, 1 + 39 - 4);
  EXPECT_EQ(b.width, 8);
  int count = 1;
  while (wide.next(b)) ++count;
  EXPECT_EQ(count, 10);  // 39 columns each side at 4 a step
  EXPECT_EQ(b.column, 1);
  EXPECT_EQ(b.width, 78);
}

// The second window opens on the screen the first one left behind, so equal snapshots need both a
// matching final picture and a complete restore by closeWindow.
TEST_F(Windows, AnExplodingWindowEndsAsTheSameScreenAsAPlainOne) {
  fillWithPattern();
  kv::openWindow({.row = 12,
                  .column = 20,
                  .height = 12,
                  .width = 40,
                  .attribute = 0x1F,
                  .frameStyle = 2,
                  .shadow = 2,
                  .explode = 1});
  const Cells exploded = snapshot();
  kv::closeWindow();
  kv::openWindow({.row = 12,
                  .column = 20,
                  .height = 12,
                  .width = 40,
                  .attribute = 0x1F,
                  .frameStyle = 2,
                  .shadow = 2});
  EXPECT_EQ(snapshot(), exploded);
}

// The windows overlap: the first covers rows 5 to 14 and columns 10 to 39, the second starts at
// row 8, column 25. What the second saves includes part of the first, which is why they must be
// closed in reverse order.
TEST_F(Windows, TwoWindowsClosedInReverseOrderGiveTheScreenBackCellForCell) {
  fillWithPattern();
  const Cells before = snapshot();
  kv::openWindow({.row = 5,
                  .column = 10,
                  .height = 10,
                  .width = 30,
                  .attribute = 0x1F,
                  .frameStyle = 1,
                  .shadow = 2});
  const Cells withFirst = snapshot();
  kv::openWindow({.row = 8,
                  .column = 25,
                  .height = 12,
                  .width = 40,
                  .attribute = 0x4E,
                  .frameStyle = 2,
                  .shadow = 1,
                  .explode = 1});
  EXPECT_EQ(kv::windowCount(), 2);
  kv::closeWindow();
  EXPECT_EQ(snapshot(), withFirst);
  kv::closeWindow();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(kv::windowCount(), 0);
}

// The cells outside the frame that a window and its shadow change, as (row, column).
std::set<std::pair<int, int>> shadowCells(const Cells& before, const Cells& after, int row, int col,
                                          int height, int width) {
  std::set<std::pair<int, int>> cells;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const auto i = static_cast<std::size_t>((r - 1) * 80 + c - 1);
      const bool inFrame = r >= row && r < row + height && c >= col && c < col + width;
      // A shadow cell is a space with attribute 0, the value 0x0020. The fill pattern has no such
      // cell among its 2000, so every shadowed cell counts as changed.
      if (!inFrame && before[i] != after[i]) {
        EXPECT_EQ(after[i], 0x0020) << r << "," << c;
        cells.insert({r, c});
      }
    }
  }
  return cells;
}

// All four bounds are inclusive.
std::set<std::pair<int, int>> rectangle(int top, int bottom, int left, int right) {
  std::set<std::pair<int, int>> cells;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) cells.insert({r, c});
  }
  return cells;
}

TEST_F(Windows, ShadowsFallOnTheirSideAndBelow) {
  struct Case {
    int shadow;
    std::set<std::pair<int, int>> cells;
  };
  // The window covers rows 5 to 14 and columns 10 to 39. The shadow is two columns wide and one
  // row high, and is shifted against the window: it starts one row lower, at row 6, and its bottom
  // line at row 15 runs from column 12 to 41 on the right side or 8 to 37 on the left.
  auto right = rectangle(6, 14, 40, 41);
  right.merge(rectangle(15, 15, 12, 41));
  auto left = rectangle(6, 14, 8, 9);
  left.merge(rectangle(15, 15, 8, 37));
  // Only 1 and 2 are shadow sides; 0 and 3 must leave the cells around the frame alone.
  for (const Case& c : {Case{2, right}, Case{1, left}, Case{0, {}}, Case{3, {}}}) {
    fillWithPattern();
    const Cells before = snapshot();
    kv::openWindow({.row = 5,
                    .column = 10,
                    .height = 10,
                    .width = 30,
                    .attribute = 0x1F,
                    .frameStyle = 1,
                    .shadow = c.shadow});
    EXPECT_EQ(shadowCells(before, snapshot(), 5, 10, 10, 30), c.cells) << "shadow " << c.shadow;
    kv::closeWindow();
    EXPECT_EQ(snapshot(), before) << "shadow " << c.shadow;
  }
}

TEST_F(Windows, FrameStylesDrawTheirCornersAndLines) {
  struct Case {
    int style;
    int topLeft, top, topRight, side, bottomLeft, bottom, bottomRight;
  };
  for (const Case c :
       {Case{1, 218, 196, 191, 179, 192, 196, 217}, Case{2, 201, 205, 187, 186, 200, 205, 188},
        Case{3, 214, 196, 183, 186, 211, 196, 189}, Case{4, 213, 205, 184, 179, 212, 205, 190},
        Case{5, 17, 205, 187, 186, 200, 205, 188}}) {
    fillWithPattern();
    // A box of 5 rows by 6 columns at 3, 4 covers rows 3 to 7 and columns 4 to 9. Style 5 differs
    // from style 2 in the top left corner only.
    kv::drawBox(3, 4, 5, 6, 0x3B, c.style);
    auto& v = video();
    EXPECT_EQ(v.charAt(3, 4), c.topLeft) << c.style;
    EXPECT_EQ(v.charAt(3, 5), c.top);
    EXPECT_EQ(v.charAt(3, 8), c.top);
    EXPECT_EQ(v.charAt(3, 9), c.topRight);
    EXPECT_EQ(v.charAt(4, 4), c.side);
    EXPECT_EQ(v.charAt(6, 9), c.side);
    EXPECT_EQ(v.charAt(7, 4), c.bottomLeft);
    EXPECT_EQ(v.charAt(7, 6), c.bottom);
    EXPECT_EQ(v.charAt(7, 9), c.bottomRight);
    for (int r = 3; r <= 7; ++r) {
      for (int col = 4; col <= 9; ++col) {
        EXPECT_EQ(v.attrAt(r, col), 0x3B);
        if (r > 3 && r < 7 && col > 4 && col < 9) {
          EXPECT_EQ(v.charAt(r, col), ' ');
        }
      }
    }
    // One cell to the right of the box and one below it must not have taken its attribute; the
    // pattern holds other values there.
    EXPECT_NE(v.attrAt(3, 10), 0x3B);
    EXPECT_NE(v.attrAt(8, 4), 0x3B);
  }
}

TEST_F(Windows, OtherStylesGiveAFramelessBoxAndTinyBoxesNothing) {
  // 0 and 6 lie just outside the styles 1 to 5. The whole area, border included, becomes spaces in
  // the given attribute.
  for (int style : {0, 6}) {
    fillWithPattern();
    kv::drawBox(3, 4, 5, 6, 0x2A, style);
    for (int r = 3; r <= 7; ++r) {
      for (int col = 4; col <= 9; ++col) EXPECT_EQ(video().cellAt(r, col), 0x2A20);
    }
  }
  fillWithPattern();
  const Cells before = snapshot();
  // Two rows or two columns are too few for a box, and that holds for the frameless style too.
  kv::drawBox(3, 4, 2, 6, 0x2A, 1);
  kv::drawBox(3, 4, 6, 2, 0x2A, 0);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Windows, TitlesGoIntoTheTopOrBottomFrameLine) {
  struct Case {
    int position;
    int row, column;
  };
  // Window at row 5, column 10, 8 rows by 40 columns; a 5-character title.
  for (const Case c : {Case{1, 5, 12}, Case{2, 5, 27}, Case{3, 5, 43}, Case{4, 12, 12},
                       Case{5, 12, 27}, Case{6, 12, 43}}) {
    kv::openWindow(
        {.row = 5, .column = 10, .height = 8, .width = 40, .attribute = 0x1E, .frameStyle = 1});
    kv::windowTitle(c.position, "TITLE");
    EXPECT_EQ(Screen(video()).text(c.row, c.column, 5), "TITLE") << "position " << c.position;
    EXPECT_EQ(video().attrAt(c.row, c.column), 0x1E);
    // The line character directly beside the title shows that no spaces are put around it.
    EXPECT_EQ(video().charAt(c.row, c.column - 1), 196);
    EXPECT_EQ(video().charAt(c.row, c.column + 5), 196);
    kv::closeWindow();
  }
  kv::openWindow(
      {.row = 5, .column = 10, .height = 8, .width = 40, .attribute = 0x1E, .frameStyle = 1});
  const Cells before = snapshot();
  for (int position : {0, 7}) kv::windowTitle(position, "TITLE");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Windows, ClearAndPrintWorkInsideTheTopWindow) {
  kv::openWindow(
      {.row = 5, .column = 10, .height = 8, .width = 40, .attribute = 0x1E, .frameStyle = 1});
  kv::openWindow(
      {.row = 10, .column = 20, .height = 6, .width = 20, .attribute = 0x4F, .frameStyle = 2});
  // Row and column count from 1 inside the frame, so 1, 1 of the window at 10, 20 is screen cell
  // 11, 21. The usable area is 4 rows by 18 columns, which clearWindow fills with the attribute of
  // the top window.
  kv::printInWindow(1, 1, "first cell");
  EXPECT_EQ(video().charAt(11, 21), 'f');
  EXPECT_EQ(video().attrAt(11, 21), 0x4F);
  kv::clearWindow();
  for (int r = 11; r <= 14; ++r) {
    for (int c = 21; c <= 38; ++c) EXPECT_EQ(video().cellAt(r, c), 0x4F20);
  }
  EXPECT_EQ(video().charAt(10, 20), 201);  // the frame stays
  EXPECT_EQ(video().charAt(15, 39), 188);
}

TEST_F(Windows, ClosingWithNoWindowOpenSaysSoOnceAndChangesNothingElse) {
  // The message appears wherever the console cursor stands and ends its line, hence row 4, column
  // 1 afterwards.
  kv::locate(3, 5);
  kv::closeWindow();
  EXPECT_EQ(Screen(video()).text(3, 5, 19), "NO WINDOW TO REMOVE");
  EXPECT_EQ(video().charAt(4, 1), ' ');
  EXPECT_EQ(t.machine.console.row(), 4);
  EXPECT_EQ(t.machine.console.column(), 1);
  EXPECT_EQ(kv::windowCount(), 0);
}

TEST_F(Windows, AThirtiethWindowIsRefusedWithoutTouchingTheStack) {
  // The windows are tiny, so that their number is what reaches the limit and not the save pool.
  for (int n = 1; n <= 29; ++n)
    kv::openWindow(
        {.row = 1, .column = 1, .height = 3, .width = 3, .attribute = 0x07, .frameStyle = 1});
  try {
    kv::openWindow(
        {.row = 1, .column = 1, .height = 3, .width = 3, .attribute = 0x07, .frameStyle = 1});
    FAIL() << "no error raised";
  } catch (const pc::RunTimeError& e) {
    EXPECT_EQ(e.code, 9);
  }
  EXPECT_EQ(kv::windowCount(), 29);
}

TEST_F(Windows, AWindowBeyondTheSavePoolIsRefused) {
  // Each full-screen window reserves 2 x 2000 + 1 cells: the second still fits, the third not.
  kv::openWindow(
      {.row = 1, .column = 1, .height = 25, .width = 80, .attribute = 0x07, .frameStyle = 1});
  kv::openWindow(
      {.row = 1, .column = 1, .height = 25, .width = 80, .attribute = 0x07, .frameStyle = 1});
  EXPECT_THROW(
      kv::openWindow(
          {.row = 1, .column = 1, .height = 25, .width = 80, .attribute = 0x07, .frameStyle = 1}),
      pc::RunTimeError);
  // The count stays at 2, so a refused window must not be counted.
  EXPECT_EQ(kv::windowCount(), 2);
}

TEST_F(Windows, AnExplodingWindowWithoutRowsIsRefused) {
  // The column step divides the width by the height, so no step exists for height 0; a negative
  // height must give the same error 5.
  for (int height : {0, -4}) {
    try {
      kv::openWindow({.row = 5,
                      .column = 5,
                      .height = height,
                      .width = 10,
                      .attribute = 0x07,
                      .frameStyle = 1,
                      .explode = 1});
      FAIL() << "no error raised for height " << height;
    } catch (const pc::RunTimeError& e) {
      EXPECT_EQ(e.code, 5);
    }
    EXPECT_EQ(kv::windowCount(), 0);
  }
  kv::openWindow({.row = 5,
                  .column = 5,
                  .height = 1,
                  .width = 10,
                  .attribute = 0x07,
                  .frameStyle = 1,
                  .explode = 1});  // one row is enough
  EXPECT_EQ(kv::windowCount(), 1);
}

TEST_F(Windows, BeepIsOneTickAt54Hertz) {
  kv::beep();
  ASSERT_EQ(t.machine.speaker.tones().size(), 1u);
  EXPECT_EQ(t.machine.speaker.tones()[0].frequency, 54);
  EXPECT_EQ(t.machine.speaker.tones()[0].ticks, 1);
  // The test clock moves on by exactly one timer tick, 1 / 18.2 or about 0.055 seconds.
  EXPECT_NEAR(t.backend->now(), 1 / 18.2, 1e-9);
}

}  // namespace
