/*
 * Checks how pc::composeFrame makes one picture from video memory and the mouse: the cells of the
 * displayed segment, a software pointer laid over them, and one cursor, which comes from the
 * hardware pointer or the BIOS cursor. A cell holds the attribute in its high byte and the
 * character in its low byte. Rows and columns of a frame count from 0, those of cellAt from 1.
 */
#include "platform/screen_frame.h"

#include <gtest/gtest.h>

#include "platform/mouse_driver.h"
#include "platform/video_memory.h"

namespace {

struct FrameFixture : testing::Test {
  FrameFixture() {
    video.poke(pc::colourSegment, 4 * 80 + 9, 0x1E41);  // 'A' yellow on blue at row 5, column 10
    mouse.setAvailable(true);
    int buttons = 0;
    mouse.reset(buttons);
    // The mouse counts in steps of 8 to a cell, x first: this is column 9, row 4, the cell set
    // above.
    mouse.setPosition(9 * 8, 4 * 8);
  }
  pc::VideoMemory video;
  pc::MouseDriver mouse;
};

TEST_F(FrameFixture, TheSoftwarePointerIsLaidOverTheFrameButNotIntoScreenMemory) {
  EXPECT_EQ(pc::composeFrame(video, mouse).cell(4, 9), 0x1E41);  // hidden after the reset
  mouse.show();
  const pc::ScreenFrame frame = pc::composeFrame(video, mouse);
  // 1E41h AND 77FFh is 1641h, and XOR 7700h makes it 6141h: the colours change, the A stays.
  EXPECT_EQ(frame.cell(4, 9), 0x6141);  // (cell AND 77FFh) XOR 7700h, the default cursor
  EXPECT_EQ(video.cellAt(5, 10), 0x1E41);
  // Here 1E41h AND 7000h is 1000h and XOR 8704h gives 9704h: the blue background is kept and the
  // character replaced.
  mouse.setTextCursor(0, 0x7000, 0x8704);  // the programs' blinking diamond
  EXPECT_EQ(pc::composeFrame(video, mouse).cell(4, 9), 0x9704);
  EXPECT_EQ(pc::composeFrame(video, mouse).cell(4, 10), 0x0720);
}

TEST_F(FrameFixture, TheHardwarePointerIsTheCursorAtThePointer) {
  // Type 1 takes scan lines, not masks, so the cell below it keeps its value.
  mouse.setTextCursor(1, 6, 7);
  mouse.show();
  const pc::ScreenFrame frame = pc::composeFrame(video, mouse);
  EXPECT_EQ(frame.cell(4, 9), 0x1E41);
  EXPECT_EQ(frame.cursor, (pc::FrameCursor{true, 4, 9, pc::CursorShape::underline}));
}

TEST_F(FrameFixture, TheBiosCursorIsShownWhereItIsAndHiddenWhenParkedOrSwitchedOff) {
  EXPECT_FALSE(pc::composeFrame(video, mouse).cursor.visible);  // off until a program sets it
  video.setCursorShape(6, 7);
  video.setCursorPosition(2, 3);
  EXPECT_EQ(pc::composeFrame(video, mouse).cursor,
            (pc::FrameCursor{true, 2, 3, pc::CursorShape::underline}));
  video.setCursorShape(0, 7);
  EXPECT_EQ(pc::composeFrame(video, mouse).cursor.shape, pc::CursorShape::block);
  // Bit 5 of the start line, 20h, switches the cursor off.
  video.setCursorShape(0x20, 7);
  EXPECT_FALSE(pc::composeFrame(video, mouse).cursor.visible);
  video.setCursorShape(6, 7);
  video.setCursorPosition(25, 0);  // below the last row
  EXPECT_FALSE(pc::composeFrame(video, mouse).cursor.visible);
}

TEST(CursorShape, BlockWhenItStartsAtTheTopWrapsOrCoversMostOfTheCell) {
  // In a cell of 8 lines, 4 to 7 covers half and is still an underline, while 3 to 7 covers five
  // and is a block. A start below the end, 7 to 6, wraps round.
  const struct {
    int start, end, cellLines;
    pc::CursorShape shape;
  } cases[] = {{6, 7, 8, pc::CursorShape::underline}, {0, 7, 8, pc::CursorShape::block},
               {4, 7, 8, pc::CursorShape::underline}, {3, 7, 8, pc::CursorShape::block},
               {7, 6, 8, pc::CursorShape::block},     {11, 12, 14, pc::CursorShape::underline},
               {0, 13, 14, pc::CursorShape::block},   {2, 13, 14, pc::CursorShape::block}};
  for (const auto& c : cases) {
    EXPECT_EQ(pc::cursorShapeOf(c.start, c.end, c.cellLines), c.shape) << c.start << "-" << c.end;
  }
}

TEST(ScreenFrame, FollowsTheDisplaySegmentAndRowsOfTheMode) {
  pc::VideoMemory mono(7, 43);
  pc::MouseDriver mouse;
  // The last cell of 43 rows. The next poke goes to the colour segment, which mode 7 does not
  // display, so the frame's first cell stays the blank 0720h.
  mono.poke(pc::monoSegment, 42 * 80 + 79, 0x7058);
  mono.poke(pc::colourSegment, 0, 0x1F41);
  const pc::ScreenFrame frame = pc::composeFrame(mono, mouse);
  EXPECT_EQ(frame.rows, 43);
  EXPECT_EQ(frame.cell(42, 79), 0x7058);
  EXPECT_EQ(frame.cell(0, 0), 0x0720);
}

}  // namespace
