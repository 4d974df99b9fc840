/*
 * Runs the console text helpers of kv on a test machine and reads the result back from video
 * memory and from the console's own row, column and attribute. The helpers take no machine
 * argument, so a TestMachine has to exist before the first call and each test that draws builds
 * its own. Attribute arithmetic and rounding are pure functions and are checked from tables
 * without a machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/screen/screen.h"
#include "support/screen.h"
#include "support/test_machine.h"

namespace {

TEST(PrintAt, SplitsTheAttributeIntoTheConsolesColourPair) {
  TestMachine t;
  kv::printAt(3, 5, "Hello", 0x1E);
  auto& video = t.machine.video;
  EXPECT_EQ(Screen(video).text(3, 5, 5), "Hello");
  EXPECT_EQ(video.attrAt(3, 5), 0x1E);
  EXPECT_EQ(video.attrAt(3, 9), 0x1E);
  EXPECT_EQ(video.charAt(3, 10), ' ');
  EXPECT_EQ(t.machine.console.row(), 3);
  EXPECT_EQ(t.machine.console.column(), 10);  // no line end
  EXPECT_EQ(t.machine.console.attribute(), 0x1E);
  // Runs through every attribute byte, so the blink bit (128) and the bright foregrounds must
  // survive the split into two colours and the joining again.
  for (int attribute = 0; attribute <= 255; ++attribute) {
    kv::printAt(4, 1, "x", attribute);
    ASSERT_EQ(video.attrAt(4, 1), attribute) << "printAt does not round-trip " << attribute;
  }
}

TEST(PrintCentered, TakesTheFloorOfTheMiddle) {
  struct Case {
    int left, right;
    std::string text;
    int column;
  };
  // The start column is the floor of (left + right - length) / 2: (10 + 49 - 6) / 2 = 26.5 gives
  // 26. The last case separates floor from truncation, as (1 + 4 - 10) / 2 = -2.5 must give -3,
  // not -2.
  for (const Case& c : {Case{10, 49, "ABCDEF", 26}, Case{10, 49, "ABCDE", 27}, Case{1, 80, "", 40},
                        Case{1, 4, "ABCDEFGHIJ", -3}}) {
    TestMachine t;
    kv::printCentered(7, c.left, c.right, c.text, 0x70);
    EXPECT_EQ(t.machine.console.column(), c.column + static_cast<int>(c.text.size()))
        << c.left << ".." << c.right << " '" << c.text << "'";
    // A start left of column 1 has no cell to read back; there only the final column counts, -3 +
    // 10 = 7.
    if (c.column >= 1) {
      EXPECT_EQ(Screen(t.machine.video).text(7, c.column, c.text.size()), c.text);
    }
  }
}

TEST(MakeAttr, AddsTheBlinkBitForForegrounds16To31) {
  struct Case {
    int foreground, background, attribute;
  };
  // 20 on 1 is 4 + 1 * 16 + 128 = 148: the foreground loses 16 and the blink bit is set instead.
  for (const Case c : {Case{12, 0, 12}, Case{7, 1, 23}, Case{20, 1, 148}, Case{15, 7, 127},
                       Case{31, 7, 255}, Case{16, 0, 128}}) {
    EXPECT_EQ(kv::makeAttr(c.foreground, c.background), c.attribute)
        << c.foreground << " on " << c.background;
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int rounded;
  };
  for (const Case c :
       {Case{29.5, 30}, Case{28.5, 28}, Case{0.5, 0}, Case{1.5, 2}, Case{2.4, 2}, Case{2.6, 3},
        Case{-0.5, 0}, Case{-1.5, -2}, Case{-2.6, -3}, Case{41.0, 41}}) {
    EXPECT_EQ(kv::roundHalfEven(c.value), c.rounded) << c.value;
  }
}

TEST(ConsoleHelpers, ClearScreenUsesTheCurrentColoursAndLinesEndWhereTheConsoleSays) {
  TestMachine t;
  auto& video = t.machine.video;
  kv::setColour(14, 4);
  kv::locate(10, 20);
  kv::printText("ab");
  kv::printLine("cd");
  EXPECT_EQ(Screen(video).text(10, 20, 4), "abcd");
  EXPECT_EQ(t.machine.console.row(), 11);
  EXPECT_EQ(t.machine.console.column(), 1);
  kv::printBell();
  EXPECT_EQ(t.machine.speaker.bellCount(), 1);
  EXPECT_EQ(video.charAt(11, 1), ' ');  // the bell writes no glyph

  kv::setColour(7, 1);
  kv::clearScreen();
  // A cell holds the attribute in its high byte and the character in its low byte, so 0x1720 is a
  // space in 7 on 1.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(video.cellAt(row, column), 0x1720) << row << "," << column;
    }
  }
  EXPECT_EQ(t.machine.console.row(), 1);
  EXPECT_EQ(t.machine.console.column(), 1);
}

}  // namespace
