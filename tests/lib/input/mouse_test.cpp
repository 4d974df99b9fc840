/*
 * Drives kv::Mouse against the machine's mouse driver and checks conversions, pointer and polling.
 * driver() shows what the machine holds, while `mouse` is the program's view, whose show and
 * position calls take effect once mouseDetect() has found a driver. Scripted reports reach the
 * driver as the clock runs, and mousePoll() then brings them to the program. A polling test
 * therefore detects, scripts its reports, lets time pass and polls, in that order.
 */
#include "lib/input/mouse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "support/test_machine.h"

namespace {

class Mouse : public ::testing::Test {
 protected:
  Mouse() {}

  // A host that can report a mouse, and the program's detection of it.
  void detect() {
    // This has to come first: without an available driver detection gives 0 instead of -1.
    t.machine.mouse.setAvailable(true);
    ASSERT_EQ(mouse.mouseDetect(), -1);
  }

  // Lets the scripted mouse reports arrive, as the program's keyboard read does.
  void letReportsArrive(double seconds) { t.machine.clock.pause(seconds); }

  pc::MouseDriver& driver() { return t.machine.mouse; }

  TestMachine t;
  kv::Mouse mouse;
};

TEST_F(Mouse, ConversionsBetweenCellsAndMouseUnits) {
  // A cell measures 8 units both ways: column 80 starts at 79 * 8 = 632, and cells below 1 give 0.
  // Going back, 639 / 8 is 79 without the rest, so the last unit of a cell still leads to that
  // cell, column 80.
  const std::pair<int, int> toUnits[] = {{1, 0}, {2, 8}, {80, 632}, {25, 192}, {0, 0}, {-3, 0}};
  for (const auto& [cell, units] : toUnits) {
    EXPECT_EQ(kv::columnToMouseX(cell), units) << cell;
    EXPECT_EQ(kv::rowToMouseY(cell), units) << cell;
  }
  const std::pair<int, int> toCells[] = {{0, 1}, {7, 1}, {8, 2}, {632, 80}, {639, 80}, {199, 25}};
  for (const auto& [units, cell] : toCells) {
    EXPECT_EQ(kv::mouseXToColumn(units), cell) << units;
    EXPECT_EQ(kv::mouseYToRow(units), cell) << units;
  }
}

TEST_F(Mouse, ButtonStatesStandForKeys) {
  // Left and right together stand for the same key as the middle button; the middle button with
  // another one gives no key.
  const std::pair<int, std::string> cases[] = {{1, kv::keyEnter}, {2, kv::keyEsc}, {4, kv::keyF1},
                                               {3, kv::keyF1},    {0, ""},         {5, ""},
                                               {6, ""},           {7, ""}};
  for (const auto& [buttons, key] : cases) EXPECT_EQ(kv::mouseButtonKey(buttons), key) << buttons;
  EXPECT_EQ(kv::buttonLeft, 1);
  EXPECT_EQ(kv::buttonRight, 2);
  EXPECT_EQ(kv::buttonMiddle, 4);
  EXPECT_EQ(kv::buttonBoth, 3);
}

TEST_F(Mouse, WithoutADriverDetectionFailsAndEveryOperationButResetDoesNothing) {
  EXPECT_FALSE(driver().vectorInstalled());
  EXPECT_EQ(mouse.mouseDetect(), 0);
  EXPECT_FALSE(mouse.mousePresent());
  driver().setAvailable(true);  // a driver that the program never detected
  int present = 0, buttons = 0;
  mouse.mouseShow();
  mouse.mouseSetPosition(80, 80);
  EXPECT_FALSE(driver().pointerShown());
  EXPECT_EQ(driver().pointerColumn0(), 40);  // still where the driver centred it
  // The reset asks the driver itself, so it reports a mouse with three buttons although the
  // program's detection failed.
  mouse.mouseReset(present, buttons);
  EXPECT_EQ(present, -1);
  EXPECT_EQ(buttons, 3);
}

TEST_F(Mouse, DetectionFindsTheDriverOnAnyScreenSize) {
  struct Case {
    int lastRow, screenRows;
  };
  // The row count is the last row plus one, 49 giving 50, but a last row of 0 counts as 25 rows.
  for (const Case c : {Case{24, 25}, Case{0, 25}, Case{49, 50}, Case{42, 43}}) {
    t.machine.video.setBiosLastRow(c.lastRow);
    detect();
    EXPECT_EQ(kv::screenRows(), c.screenRows) << c.lastRow;
    int present = 0, buttons = 0;
    mouse.mouseReset(present, buttons);
    EXPECT_EQ(buttons, 3);
  }
}

TEST_F(Mouse, ShowAndHideNestLikeTheDriversCounter) {
  detect();
  // Counted as the driver does, the reset leaves -1, and 0 means shown. Two shows stop at 0, two
  // hides lead to -2, the next show gives -1 and still no pointer, and one more reaches 0.
  EXPECT_FALSE(driver().pointerShown());  // a reset leaves it hidden
  mouse.mouseShow();
  EXPECT_TRUE(driver().pointerShown());
  mouse.mouseShow();  // no credit is kept above shown
  mouse.mouseHide();
  EXPECT_FALSE(driver().pointerShown());
  mouse.mouseHide();
  mouse.mouseShow();
  EXPECT_FALSE(driver().pointerShown());  // two hides need two shows
  mouse.mouseShow();
  EXPECT_TRUE(driver().pointerShown());
  mouse.mouseSetTextCursor(1, 10, 0, 0);  // hides and shows again around the change
  EXPECT_TRUE(driver().pointerShown());
}

struct MaskCase {
  int blink, shape, first, second;
  std::uint16_t cell, shown;
};

TEST_F(Mouse, SoftwareCursorShapesShowTheTablesCharacterOverTheCell) {
  detect();
  // The cell is combined by AND with the first mask and then by XOR with the second. For shape 14,
  // 0x1E41 becomes 0x0041, then 0x0741, and the blink bit makes it 0x8741. For shape 20 blink is
  // 0, so 0x8000 loses its only bit and the cell comes out unchanged.
  const MaskCase cases[] = {
      // Shape 10 blinking over yellow on blue: the blue kept, a white diamond, blinking.
      {1, 10, 0, 0, 0x1E41, 0x9704},
      {0, 10, 0, 0, 0x1E41, 0x1704},
      {0, 2, 0, 0, 0x4F20, 0x4718},
      {1, 13, 0, 0, 0x9F20, 0x9707},
      {0, 5, 0, 0, 0x0041, 0x071A},
      // Shape 1: the cell's character; background, intensity and blink bits forced by the masks.
      {0, 1, 0, 0, 0x1E41, 0x6E41},
      {1, 1, 0, 0, 0x1E41, 0xEE41},
      // Above 13: the caller's masks, the blink bit of the cursor mask from blink.
      {1, 14, 0x00FF, 0x0700, 0x1E41, 0x8741},
      {0, 20, 0xFFFF, 0x8000, 0x9E41, 0x9E41},
  };
  for (const MaskCase& c : cases) {
    mouse.mouseSetTextCursor(c.blink, c.shape, c.first, c.second);
    EXPECT_FALSE(driver().hardwareCursor());
    EXPECT_EQ(driver().overlay(c.cell), c.shown) << "shape " << c.shape << " blink " << c.blink;
  }
}

TEST_F(Mouse, ShapeZeroSelectsTheHardwareCursorWithItsScanLines) {
  detect();
  mouse.mouseSetTextCursor(1, 0, 6, 7);
  EXPECT_TRUE(driver().hardwareCursor());
  EXPECT_EQ(driver().hardwareFirstLine(), 6);
  EXPECT_EQ(driver().hardwareLastLine(), 7);
}

TEST_F(Mouse, PointerIsNeverWrittenIntoScreenMemory) {
  detect();
  kv::printAt(6, 4, "A", 0x1E);
  mouse.mouseSetTextCursor(1, 10, 14, 14);
  mouse.mouseSetPosition(kv::columnToMouseX(4), kv::rowToMouseY(6));
  mouse.mouseShow();
  ASSERT_TRUE(driver().pointerShown());
  EXPECT_EQ(driver().pointerColumn0(), 3);
  EXPECT_EQ(driver().pointerRow0(), 5);
  EXPECT_EQ(t.machine.video.cellAt(6, 4), 0x1E41);
  std::uint16_t saved = 0;
  kv::QSAVE(6, 4, 1, 1, &saved);
  EXPECT_EQ(saved, 0x1E41);
  EXPECT_EQ(driver().overlay(saved), 0x9704);
}

TEST_F(Mouse, PollReadsPositionAndButtonsAndKeepsTheClickUntilTheProgramClearsIt) {
  detect();
  // Column 10 and row 5 become 72 and 32 units. The release comes a second after the press, so the
  // first poll still finds the button down.
  t.backend->mouse(10, 5, 0).mouse(10, 5, 1).mouse(10, 5, 0, 1.0);
  letReportsArrive(0.2);
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseX(), 72);
  EXPECT_EQ(mouse.mouseY(), 32);
  EXPECT_EQ(mouse.mouseButtons(), 1);
  EXPECT_EQ(mouse.mouseClick(), 1);
  letReportsArrive(1.0);
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseButtons(), 0);
  EXPECT_EQ(mouse.mouseClick(), 1);
}

TEST_F(Mouse, AClickReleasedBeforeThePollIsSeenOnce) {
  detect();
  t.backend->mouse(10, 5, 0).mouse(10, 5, 2).mouse(10, 5, 0);
  letReportsArrive(0.5);
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseButtons(), 2);
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseButtons(), 0);
}

TEST_F(Mouse, APressThatArrivesWithAMoveShowsTheMoveFirst) {
  // A terminal that reports no motion sends the new position with the press itself.
  detect();
  // Both reports are in before the first poll, yet that poll gives just the new position, and the
  // press follows with the second.
  t.backend->mouse(30, 8, 1).mouse(30, 8, 0);
  letReportsArrive(0.5);
  mouse.mousePoll();
  EXPECT_EQ(kv::mouseXToColumn(mouse.mouseX()), 30);
  EXPECT_EQ(kv::mouseYToRow(mouse.mouseY()), 8);
  EXPECT_EQ(mouse.mouseButtons(), 0);
  EXPECT_EQ(mouse.mouseClick(), 0);
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseButtons(), 1);
  EXPECT_EQ(mouse.mouseClick(), 1);
}

TEST_F(Mouse, RangeAndPositionAreInMouseUnits) {
  detect();
  // The limits are 8 to 624 across and 40 to 192 down, so position 0, 0 is moved to 8, 40. Reports
  // are held to them too: column 80 ends up as 79.
  mouse.mouseSetRange(kv::columnToMouseX(2), kv::columnToMouseX(79), kv::rowToMouseY(6),
                      kv::rowToMouseY(25));
  mouse.mouseSetPosition(0, 0);
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseX(), 8);
  EXPECT_EQ(mouse.mouseY(), 40);
  t.backend->mouse(80, 25, 0);
  letReportsArrive(0.2);
  mouse.mousePoll();
  EXPECT_EQ(kv::mouseXToColumn(mouse.mouseX()), 79);
  EXPECT_EQ(kv::mouseYToRow(mouse.mouseY()), 25);
}

}  // namespace
