#include <gtest/gtest.h>

#include "test_machine.h"

namespace {

TEST(Console, WritesAtTheCursorAndHoldsTheWrapAtTheLastCell) {
  TestMachine t;
  auto& console = t.machine.console;
  console.setColours(15, 1);
  console.locate(25, 79);
  console.write("AB");
  EXPECT_EQ(t.machine.video.charAt(25, 79), 'A');
  EXPECT_EQ(t.machine.video.charAt(25, 80), 'B');
  EXPECT_EQ(t.machine.video.attrAt(25, 80), 0x1F);
  EXPECT_EQ(t.machine.video.charAt(1, 1), ' ');  // nothing scrolled
  console.write("C");                            // the held wrap now scrolls
  EXPECT_EQ(t.machine.video.charAt(25, 1), 'C');
  EXPECT_EQ(t.machine.video.charAt(24, 80), 'B');
}

TEST(Console, ColourPairsBuildTheAttributeAsTheTextModesDo) {
  struct Case {
    int foreground, background, attribute;
  };
  // A background of 8-15 and a foreground of 16-31 both stand for the blink bit.
  for (const Case c : {Case{7, 0, 0x07}, Case{15, 1, 0x1F}, Case{4, 9, 0x94}, Case{20, 1, 0x94},
                       Case{20, 9, 0x94}, Case{31, 15, 0xFF}, Case{16, 8, 0x80}}) {
    TestMachine t;
    t.machine.console.setColours(c.foreground, c.background);
    EXPECT_EQ(t.machine.console.attribute(), c.attribute) << c.foreground << " on " << c.background;
  }
}

TEST(Console, ControlBytesAreGlyphsAndTheBellIsACallOfItsOwn) {
  TestMachine t;
  t.machine.console.locate(3, 1);
  t.machine.console.write(std::string("\x07\x0d\x0a\x1b", 4));
  EXPECT_EQ(t.machine.video.charAt(3, 1), 7);
  EXPECT_EQ(t.machine.video.charAt(3, 4), 27);
  EXPECT_EQ(t.machine.console.column(), 5);
  t.machine.console.bell();
  EXPECT_EQ(t.machine.speaker.bellCount(), 1);
  EXPECT_EQ(t.backend->bellCount(), 1);
}

TEST(Keyboard, AnEmptyReadRestsOnTheVirtualClockAndScriptedKeysArriveInOrder) {
  TestMachine t;
  t.backend->key("a", 1.0).key(std::string("\0H", 2), 0.5);
  EXPECT_EQ(t.machine.keyboard.read(), "");
  EXPECT_NEAR(t.backend->now(), 0.01, 1e-9);
  EXPECT_EQ(t.machine.keyboard.waitKey(), "a");
  EXPECT_NEAR(t.backend->now(), 1.0, 1e-9);
  EXPECT_EQ(t.machine.keyboard.waitKey(), std::string("\0H", 2));
  EXPECT_THROW(t.machine.keyboard.waitKey(), pc::ScriptExhausted);
}

TEST(Clock, PausesCostVirtualTimeOnlyAndDateIsDosForm) {
  TestMachine t;
  t.backend->setDate(1992, 3, 7, 100.0);
  t.machine.clock.pause(20);
  EXPECT_NEAR(t.backend->now(), 20, 1e-9);
  EXPECT_EQ(t.machine.clock.date(), "03-07-1992");
  EXPECT_NEAR(t.machine.clock.secondsSinceMidnight(), 120, 1e-9);
}

TEST(Speaker, ATimesItsLengthInTicks) {
  TestMachine t;
  t.machine.speaker.tone(54, 1);
  ASSERT_EQ(t.machine.speaker.tones().size(), 1u);
  EXPECT_EQ(t.machine.speaker.tones()[0].frequency, 54);
  EXPECT_NEAR(t.backend->now(), 1 / 18.2, 1e-9);
}

}  // namespace
