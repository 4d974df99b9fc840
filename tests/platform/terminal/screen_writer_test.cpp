/*
 * Feeds PC text frames to pc::ScreenWriter and checks the terminal output it returns, either byte
 * for byte or by applying it to an EmulatedTerminal and comparing the cells with the frame. The
 * writer remembers what it last drew, so the order of calls matters: resize gives the terminal
 * size, the first render draws everything, and later ones return just the differences. A resize or
 * invalidate makes the next render start afresh.
 */
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include "emulated_terminal.h"
#include "platform/cp437.h"

namespace {

using pc::ColourMode;
using pc::ScreenFrame;

ScreenFrame blankFrame(int rows = 25) {
  ScreenFrame frame;
  frame.rows = rows;
  // 0x0720 is a space (0x20) with attribute 0x07, light grey on black.
  frame.cells.assign(static_cast<std::size_t>(rows * ScreenFrame::columns), 0x0720);
  return frame;
}

void setCell(ScreenFrame& frame, int row0, int column0, std::uint16_t cell) {
  // Row and column count from 0, and neither is checked: row 5, column 10 is cell 5 * 80 + 10 =
  // 410.
  frame.cells[static_cast<std::size_t>(row0 * ScreenFrame::columns + column0)] = cell;
}

// Every code and a spread of attributes, so glyphs, colours and blink all appear.
ScreenFrame busyFrame() {
  ScreenFrame frame = blankFrame();
  for (int i = 0; i < 25 * 80; ++i) {
    // Codes and i * 37 both repeat after 256 cells, so without the row term a code would always
    // meet the same attribute. Cell 81 gets code 0x51 and attribute (2997 + 1) & 0xFF = 0xB6:
    // foreground 6, background 3, blinking.
    const int attribute = (i * 37 + i / 80) & 0xFF;
    frame.cells[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>((i & 0xFF) | (attribute << 8));
  }
  return frame;
}

// The terminal shows the frame: every glyph, and colours as the PC attribute says.
void expectShows(const EmulatedTerminal& terminal, const ScreenFrame& frame) {
  for (int row0 = 0; row0 < frame.rows; ++row0) {
    for (int column0 = 0; column0 < ScreenFrame::columns; ++column0) {
      // The low byte is the character code, bits 8 to 11 the foreground, 12 to 14 the background
      // and bit 15 blink. 0x1F43 is thus a C in colour 15 on colour 1.
      const std::uint16_t cell = frame.cell(row0, column0);
      const EmulatedCell& shown = terminal.at(row0, column0);
      ASSERT_EQ(shown.glyph, pc::cp437Glyph(static_cast<std::uint8_t>(cell & 0xFF)))
          << row0 << "," << column0;
      ASSERT_EQ(shown.foreground, (cell >> 8) & 15) << row0 << "," << column0;
      ASSERT_EQ(shown.background, (cell >> 12) & 7) << row0 << "," << column0;
      ASSERT_EQ(shown.blink, (cell & 0x8000) != 0) << row0 << "," << column0;
    }
  }
}

TEST(ScreenWriter, TheFirstFrameDrawsEveryCellWithItsGlyphAndColours) {
  for (ColourMode mode : {ColourMode::sixteen, ColourMode::truecolor}) {
    pc::ScreenWriter writer(mode);
    writer.resize(80, 25);
    EmulatedTerminal terminal(80, 25);
    const ScreenFrame frame = busyFrame();
    terminal.apply(writer.render(frame));
    expectShows(terminal, frame);
    // Rendering the same frame again shows that the writer kept the first one as its picture of
    // the screen.
    EXPECT_EQ(writer.render(frame), "") << "an unchanged frame writes nothing";
  }
}

// xterm's cursor shapes (terminfo Ss with 1 and 3).
const pc::CursorShapes xtermShapes{"\x1b[1 q", "\x1b[3 q"};

// An 80 x 25 terminal that already shows a blank frame.
struct DrawnScreen : testing::Test {
  void SetUp() override {
    writer.resize(80, 25);
    // Takes the full first drawing out of the way, so that a test's own render returns just its
    // changes.
    terminal.apply(writer.render(frame));
  }
  pc::ScreenWriter writer{ColourMode::sixteen, {}, xtermShapes};
  ScreenFrame frame = blankFrame();
  EmulatedTerminal terminal{80, 25};
};

TEST_F(DrawnScreen, OnlyChangedCellsAreWrittenWithTheFewestMovesAndColourChanges) {
  setCell(frame, 5, 10, 0x0741);
  setCell(frame, 5, 11, 0x0742);
  setCell(frame, 5, 12, 0x1F43);
  setCell(frame, 20, 0, 0x1F44);
  const std::string out = writer.render(frame);
  // Positions in the output count from 1, so row 5, column 10 becomes 6;11. A and B need no colour
  // because 0x07 is still in force, and B follows A without a move. Attribute 0x1F gives 97 and
  // 44, since PC colour 1 is blue and ANSI numbers blue 4. D keeps that colour and costs just a
  // move.
  EXPECT_EQ(out, "\x1b[6;11HAB\x1b[97;44mC\x1b[21;1HD");
  terminal.apply(out);
  expectShows(terminal, frame);
}

TEST_F(DrawnScreen, TheLastColumnLeavesTheCursorWhereAutowrapOffKeepsIt) {
  // The two cells follow each other in the frame but not on the terminal: with autowrap off the
  // cursor stays in the last column, so without a fresh move the Y would overwrite the X.
  setCell(frame, 3, 79, 0x0758);
  setCell(frame, 4, 0, 0x0759);
  terminal.apply(writer.render(frame));
  expectShows(terminal, frame);
}

TEST_F(DrawnScreen, TheCursorFollowsTheFrameAndHidesWhileCellsAreDrawn) {
  frame.cursor = {true, 2, 3, pc::CursorShape::underline};
  terminal.apply(writer.render(frame));
  EXPECT_TRUE(terminal.cursorVisible);
  EXPECT_EQ(terminal.cursorStyle, 3);
  EXPECT_EQ(terminal.cursorRow0, 2);
  EXPECT_EQ(terminal.cursorColumn0, 3);

  frame.cursor.column0 = 4;
  EXPECT_EQ(writer.render(frame), "\x1b[3;5H") << "a cursor move is only a move";
  setCell(frame, 10, 10, 0x0741);
  // Drawing moves the cursor away, so it is hidden first, then put back at row 3, column 5 and
  // shown again.
  EXPECT_EQ(writer.render(frame), "\x1b[?25l\x1b[11;11HA\x1b[3;5H\x1b[?25h");
  frame.cursor.shape = pc::CursorShape::block;
  EXPECT_EQ(writer.render(frame), "\x1b[1 q");
  frame.cursor.visible = false;
  EXPECT_EQ(writer.render(frame), "\x1b[?25l");
}

// This writer is given no shape strings, so a change of shape alone has nothing to send.
TEST(ScreenWriter, ATerminalWithoutCursorShapesKeepsItsOwnShape) {
  pc::ScreenWriter writer(ColourMode::sixteen);
  writer.resize(80, 25);
  ScreenFrame frame = blankFrame();
  frame.cursor = {true, 2, 3, pc::CursorShape::underline};
  EXPECT_EQ(writer.render(frame).find(" q"), std::string::npos);
  frame.cursor.shape = pc::CursorShape::block;
  EXPECT_EQ(writer.render(frame), "");
}

TEST(ScreenWriter, ATooSmallTerminalShowsANoticeUntilItIsLargeEnough) {
  pc::ScreenWriter writer(ColourMode::sixteen);
  const ScreenFrame frame = busyFrame();
  // Each dimension is tested alone: 79 x 30 is just too narrow, 80 x 24 just too short.
  writer.resize(79, 30);
  const std::string notice = writer.render(frame);
  EXPECT_NE(notice.find("Please enlarge the terminal to at least 80 x 25"), std::string::npos);
  // The notice is also remembered and not written again for the same size.
  EXPECT_EQ(writer.render(frame), "");
  writer.resize(80, 24);
  EXPECT_NE(writer.render(frame).find("Please enlarge"), std::string::npos);
  writer.resize(80, 25);
  EmulatedTerminal terminal(80, 25);
  terminal.apply(writer.render(frame));
  expectShows(terminal, frame);
}

TEST(ScreenWriter, TheNoticeIsWrappedIntoATinyTerminal) {
  pc::ScreenWriter writer(ColourMode::sixteen);
  writer.resize(12, 6);
  EmulatedTerminal terminal(12, 6);
  // The frame's 43 rows appear in the wanted size. Lines break between words: "at least 80" takes
  // 11 of the 12 columns, so "x 43" moves to the next row.
  terminal.apply(writer.render(blankFrame(43)));
  EXPECT_FALSE(terminal.cursorVisible);
  std::string text;
  for (int row0 = 0; row0 < 6; ++row0) text += terminal.rowText(row0) + "|";
  EXPECT_EQ(text, "Please      |enlarge the |terminal to |at least 80 |x 43        |            |");
}

TEST(ScreenWriter, AResizeRedrawsTheFrameAtTheTopLeftOfALargerTerminal) {
  pc::ScreenWriter writer(ColourMode::sixteen);
  writer.resize(80, 25);
  const ScreenFrame frame = busyFrame();
  writer.render(frame);
  writer.resize(100, 40);
  const std::string out = writer.render(frame);
  // rfind with position 0 tests for a prefix. The colours are reset before the clear because many
  // terminals fill erased cells with the current background.
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u) << "a resize clears first";
  EmulatedTerminal terminal(100, 40);
  terminal.apply(out);
  expectShows(terminal, frame);
  // Cells right of column 80 and below row 25 lie outside the frame and must stay untouched.
  EXPECT_EQ(terminal.at(0, 80), EmulatedCell{});
  EXPECT_EQ(terminal.at(30, 0), EmulatedCell{});
}

TEST(ScreenWriter, InvalidateRedrawsEverythingAndSetsTheCursorAgain) {
  pc::ScreenWriter writer(ColourMode::sixteen, {}, xtermShapes);
  writer.resize(80, 25);
  ScreenFrame frame = busyFrame();
  frame.cursor = {true, 7, 52, pc::CursorShape::block};
  writer.render(frame);
  writer.invalidate();
  // What a stop and continue leave: the terminal's own cursor shape, the cursor hidden.
  EmulatedTerminal terminal(80, 25);
  // These bytes go to the terminal behind the writer's back. The frame is unchanged, so without
  // invalidate the render would be empty and the cursor would stay hidden.
  terminal.apply("\x1b[0 q\x1b[?25l");
  terminal.apply(writer.render(frame));
  expectShows(terminal, frame);
  EXPECT_TRUE(terminal.cursorVisible);
  EXPECT_EQ(terminal.cursorStyle, 1);
  EXPECT_EQ(terminal.cursorRow0, 7);
  EXPECT_EQ(terminal.cursorColumn0, 52);
}

TEST(ScreenWriter, MonochromeShowsInvisibleCellsAsBlanksInTheTerminalsOwnColours) {
  pc::ScreenWriter writer(ColourMode::monochrome);
  writer.resize(80, 25);
  ScreenFrame frame = blankFrame();
  // Attribute 0x00 is invisible, so its A must not appear. In the PC's monochrome mode 0x70 is
  // reverse video and 0x01 underline, and each sets a different flag of the shown cell; the -1
  // colours are the terminal's own.
  setCell(frame, 0, 0, 0x0041);
  setCell(frame, 0, 1, 0x7042);
  setCell(frame, 0, 2, 0x0143);
  EmulatedTerminal terminal(80, 25);
  terminal.apply(writer.render(frame));
  EXPECT_EQ(terminal.at(0, 0), EmulatedCell{});
  EXPECT_EQ(terminal.at(0, 1), (EmulatedCell{"B", -1, -1, false, false, false, true}));
  EXPECT_EQ(terminal.at(0, 2), (EmulatedCell{"C", -1, -1, false, true, false, false}));
  EXPECT_EQ(terminal.at(0, 3), (EmulatedCell{" ", -1, -1}));
}

}  // namespace
