/*
 * Checks how the screen routines address video memory: which segment a mode selects, which status
 * port is polled, how rectangles map to cells, and what the geometry and cursor calls report.
 * Cells are addressed in two ways, by segment and zero-based index through peek and poke, and by
 * one-based row and column through cellAt. The routines find the current TestMachine by
 * themselves, so the mode given to its constructor decides what they do. Tests plant recognisable
 * values first, so that a read or write in the wrong place shows up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "lib/screen/screen.h"
#include "support/test_machine.h"

namespace {

struct SegmentCase {
  int mode;
  std::uint16_t segment;
  std::uint16_t otherSegment;
  int statusPort;
};

class RectangleSegments : public testing::TestWithParam<SegmentCase> {};

// The same steps run for each mode. Both segments are looked at every time, since a routine with a
// fixed segment would still pass in the modes that happen to use it.
TEST_P(RectangleSegments, RectanglesUseTheModesSegmentAndStatusPort) {
  const SegmentCase c = GetParam();
  TestMachine t({}, c.mode);
  auto& video = t.machine.video;
  kv::QFILL(2, 3, 1, 2, 'X', 0x1E);
  const int index = 80 + 2;  // row 2, column 3
  EXPECT_EQ(video.peek(c.segment, index), 0x1E00 | 'X');
  EXPECT_EQ(video.peek(c.segment, index + 1), 0x1E00 | 'X');
  EXPECT_EQ(video.peek(c.otherSegment, index), 0x0720);
  EXPECT_EQ(video.lastPolledPort(), c.statusPort);

  // Different values at the same index of both segments show which one QSAVE reads; the other
  // segment must still hold its own after QREST.
  video.poke(c.segment, 0, 0x4141);
  video.poke(c.otherSegment, 0, 0x4242);
  std::uint16_t saved = 0;
  kv::QSAVE(1, 1, 1, 1, &saved);
  EXPECT_EQ(saved, 0x4141);
  const std::uint16_t restored = 0x2F5A;
  kv::QREST(1, 1, 1, 1, &restored);
  EXPECT_EQ(video.peek(c.segment, 0), restored);
  EXPECT_EQ(video.peek(c.otherSegment, 0), 0x4242);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RectangleSegments,
    testing::Values(SegmentCase{7, pc::monoSegment, pc::colourSegment, pc::monoStatusPort},
                    SegmentCase{3, pc::colourSegment, pc::monoSegment, pc::colourStatusPort},
                    SegmentCase{0, pc::colourSegment, pc::monoSegment, pc::colourStatusPort}));

// Height zero, width zero and both at once are tried, because a loop that tests its count only
// after the first cell would let one of them through. The buffer must stay unread-into as well as
// the screen unwritten.
TEST(Rectangles, AnEmptyRectangleTouchesNothing) {
  TestMachine t;
  const std::array<std::array<int, 2>, 3> sizes{{{0, 5}, {5, 0}, {0, 0}}};
  for (const auto& [height, width] : sizes) {
    kv::QFILL(1, 1, height, width, 'X', 0x4F);
    std::array<std::uint16_t, 4> buffer{1, 2, 3, 4};
    kv::QSAVE(1, 1, height, width, buffer.data());
    EXPECT_EQ(buffer, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    kv::QREST(1, 1, height, width, buffer.data());
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(t.machine.video.cellAt(row, column), 0x0720) << row << "," << column;
    }
  }
  EXPECT_EQ(t.machine.video.lastPolledPort(), 0);  // no cell, no retrace wait
}

TEST(Rectangles, SaveAndRestoreMoveARectangleRowByRowIntoConsecutiveCells) {
  TestMachine t;
  auto& video = t.machine.video;
  for (int row = 1; row <= 25; ++row) {
    // Each cell carries its own position, row in the high byte and column in the low byte. The
    // largest value, 25 * 256 + 80 = 6480, fits in 16 bits.
    for (int column = 1; column <= 80; ++column) {
      video.poke(pc::colourSegment, (row - 1) * 80 + column - 1,
                 static_cast<std::uint16_t>(row * 256 + column));
    }
  }
  // The rectangle has 2 x 3 = 6 cells; the seventh element is a guard that must stay 0. The
  // rectangle runs past column 80 on purpose: its last cell has index 24 * 80 + 80 = 2000, just
  // behind the 2000 filled ones, and so still holds 0x0720.
  std::vector<std::uint16_t> buffer(7, 0);
  kv::QSAVE(24, 79, 2, 3, buffer.data());
  // Row 24 columns 79..81 (the third cell is row 25 column 1), then row 25 columns 79..81.
  EXPECT_EQ(buffer, (std::vector<std::uint16_t>{24 * 256 + 79, 24 * 256 + 80, 25 * 256 + 1,
                                                25 * 256 + 79, 25 * 256 + 80, 0x0720, 0}));
  // The filled area is one row and one column larger than the restored one, so that a restore that
  // goes too far overwrites a '#'.
  kv::QFILL(10, 10, 3, 4, '#', 0x70);
  const std::vector<std::uint16_t> back{0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666};
  kv::QREST(10, 10, 2, 3, back.data());
  EXPECT_EQ(video.cellAt(10, 10), 0x1111);
  EXPECT_EQ(video.cellAt(10, 12), 0x3333);
  EXPECT_EQ(video.cellAt(11, 10), 0x4444);
  EXPECT_EQ(video.cellAt(11, 12), 0x6666);
  EXPECT_EQ(video.cellAt(10, 13), 0x7000 | '#');  // outside the restored 2 x 3
  EXPECT_EQ(video.cellAt(12, 10), 0x7000 | '#');
}

TEST(WriteCells, RowsContinueInTheStringsAndWaitOnlyOnTheColourSegment) {
  {
    TestMachine t;
    // The second string holds one attribute byte per character. Both strings run on from row to
    // row: with width 3, the second row starts at their fourth byte, 'd' with 0x04.
    kv::writeCells(5, 79, 2, 3, "abcdef", "\x01\x02\x03\x04\x05\x06");
    auto& video = t.machine.video;
    EXPECT_EQ(video.cellAt(5, 79), 0x0100 | 'a');
    EXPECT_EQ(video.cellAt(5, 80), 0x0200 | 'b');
    EXPECT_EQ(video.cellAt(6, 1), 0x0300 | 'c');  // no clipping at the right edge
    EXPECT_EQ(video.cellAt(6, 79), 0x0400 | 'd');
    EXPECT_EQ(video.cellAt(7, 1), 0x0600 | 'f');
    EXPECT_EQ(video.lastPolledPort(), pc::colourStatusPort);
  }
  {
    // In mode 7 writeCells polls no port at all, unlike QFILL, which polls the mono status port in
    // that mode.
    TestMachine t({}, 7);
    kv::writeCells(1, 1, 1, 2, "xy", "\x70\x07");
    EXPECT_EQ(t.machine.video.peek(pc::monoSegment, 1), 0x0700 | 'y');
    EXPECT_EQ(t.machine.video.lastPolledPort(), 0);
  }
}

TEST(VideoState, TheModeChoosesSegmentAndRetraceWaiting) {
  struct Case {
    int mode;
    std::uint16_t segment;
    bool wait;
  };
  for (const Case c : {Case{3, pc::colourSegment, true}, Case{0, pc::colourSegment, true},
                       Case{7, pc::monoSegment, false}}) {
    TestMachine t({}, c.mode);
    EXPECT_EQ(kv::getVideoMode(), c.mode);
    EXPECT_EQ(kv::videoSegment(), c.segment);
    EXPECT_EQ(kv::retraceWait(), c.wait);
  }
}

TEST(ScreenGeometry, OnlyLastRows42And49ChangeTheRowCount) {
  // The stored last row counts from 0, so 24 means 25 rows. Values other than 42 and 49 also give
  // 25: 27 does not become 28.
  const std::array<std::array<int, 2>, 5> cases{{{24, 25}, {0, 25}, {27, 25}, {42, 43}, {49, 50}}};
  for (const auto& [lastRow, rows] : cases) {
    TestMachine t;
    t.machine.video.setBiosLastRow(lastRow);
    EXPECT_EQ(t.machine.video.biosLastRow(), lastRow);
    EXPECT_EQ(kv::screenRows(), rows) << "last row " << lastRow;
    EXPECT_EQ(t.machine.video.biosColumns(), 80);
    EXPECT_EQ(t.machine.video.biosVideoMode(), 3);
  }
}

TEST(Cursor, ArgumentsOfMinusOneKeepTheStoredValuesAndHiddenParksOnRow44) {
  // One machine serves all steps, because each step depends on what the earlier ones stored.
  TestMachine t;
  auto& video = t.machine.video;
  struct Step {
    std::array<int, 5> arguments;
    int row0, column0, start, end;
  };
  // Arguments are row, column, visibility, start line and end line, with rows and columns counted
  // from 1; the expected position counts from 0. Row 12, column 30 is therefore expected as 11,
  // 29. Hiding moves only the row, to 43, and the stored row 12 must outlive it for the last step.
  const Step steps[] = {
      {{0, 0, 1, 6, 7}, 0, 0, 6, 7},         // row and column 0 become 1
      {{12, 30, -1, -1, -1}, 11, 29, 6, 7},  // moves, keeps shape and visibility
      {{-1, -1, 0, -1, -1}, 43, 29, 6, 7},   // hidden: parked on the 44th row
      {{-1, -1, -1, 0, 13}, 43, 29, 0, 13},  // still hidden, new shape
      {{-1, -1, 1, -1, -1}, 11, 29, 0, 13},  // back at the stored place
  };
  for (const Step& s : steps) {
    const auto& a = s.arguments;
    kv::setCursor(a[0], a[1], a[2], a[3], a[4]);
    EXPECT_EQ(video.cursorRow0(), s.row0);
    EXPECT_EQ(video.cursorColumn0(), s.column0);
    EXPECT_EQ(video.cursorStartLine(), s.start);
    EXPECT_EQ(video.cursorEndLine(), s.end);
  }
  EXPECT_EQ(video.cursorRow0(), 11);
  EXPECT_EQ(video.cursorColumn0(), 29);
}

}  // namespace
