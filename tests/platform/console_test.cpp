/*
 * Drives the console, keyboard, clock and speaker of a test machine whose backend plays scripted
 * keys in virtual time. The console tests look at the cells and attributes left in video memory.
 * The keyboard tests poll as a program loop would and compare the backend's time after each empty
 * read with the moment the wait should have ended. What the loop did since its last poll, such as
 * reading a clock or changing the screen, decides how long that wait is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"

namespace {

TEST(Console, WritesAtTheCursorAndHoldsTheWrapAtTheLastCell) {
  TestMachine t;
  auto& console = t.machine.console;
  console.setColours(15, 1);
  // Two cells remain on the last row, so "AB" ends exactly in the corner and the cursor has
  // nowhere to go without a scroll.
  console.locate(25, 79);
  console.write("AB");
  EXPECT_EQ(t.machine.video.charAt(25, 79), 'A');
  EXPECT_EQ(t.machine.video.charAt(25, 80), 'B');
  // Background 1 in the high four bits and foreground 15 in the low four: 0x10 + 0x0F.
  EXPECT_EQ(t.machine.video.attrAt(25, 80), 0x1F);
  EXPECT_EQ(t.machine.video.charAt(1, 1), ' ');  // nothing scrolled
  console.write("C");                            // the held wrap now scrolls
  EXPECT_EQ(t.machine.video.charAt(25, 1), 'C');
  EXPECT_EQ(t.machine.video.charAt(24, 80), 'B');
}

TEST(Console, ColourPairsBuildTheAttributeAsTheTextModesDo) {
  // Blink is one bit that either colour can set. For 20 on 1, the foreground is 16 + 4, giving
  // 0x80 + 0x10 + 4 = 0x94. For 4 on 9, the background is 8 + 1, giving 0x94 again, and 20 on 9
  // sets the same bit twice without changing the result.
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
  // Each of the four bytes took one cell, moving the cursor from column 1 to 5; an obeyed carriage
  // return or line feed would have left it elsewhere.
  EXPECT_EQ(t.machine.console.column(), 5);
  t.machine.console.bell();
  EXPECT_EQ(t.machine.speaker.bellCount(), 1);
  EXPECT_EQ(t.backend->bellCount(), 1);
}

TEST(Keyboard, AnEmptyReadOfAnUntimedLoopWaitsForTheKeyAndKeysArriveInOrder) {
  TestMachine t;
  // Each delay counts from the key before, so the second key is due at 1.0 + 0.5 = 1.5 s. Its
  // length is given because the string starts with a zero byte.
  t.backend->key("a", 1.0).key(std::string("\0H", 2), 0.5);
  EXPECT_EQ(t.machine.keyboard.read(), "");  // the first: a short rest for the loop's idle work
  EXPECT_NEAR(t.backend->now(), 0.01, 1e-9);
  EXPECT_EQ(t.machine.keyboard.read(), "a");  // then one wait, the rest of the second
  EXPECT_NEAR(t.backend->now(), 1.0, 1e-9);
  EXPECT_EQ(t.machine.keyboard.waitKey(), std::string("\0H", 2));
  EXPECT_NEAR(t.backend->now(), 1.5, 1e-9);
  // With the script used up no key can ever come, so the wait throws instead of hanging.
  EXPECT_THROW(t.machine.keyboard.waitKey(), pc::ScriptExhausted);
}

// A program loop: reads what it reads of the clock, then polls the keyboard; the virtual times
// at which the empty polls return.
std::vector<double> wakeUps(TestMachine& t, void (*readClock)(pc::Clock&), int polls) {
  std::vector<double> times;
  for (int i = 0; i < polls; ++i) {
    readClock(t.machine.clock);
    // A key ends the loop without recording a time, so the result can be shorter than the number
    // of polls.
    if (!t.machine.keyboard.read().empty()) break;
    times.push_back(t.backend->now());
  }
  return times;
}

TEST(Keyboard, AnEmptyReadWaitsUntilTheNextMomentTheLoopCanActOn) {
  struct Case {
    const char* name;
    void (*readClock)(pc::Clock&);
    int buttons;
    std::vector<double> wakeUps;  // seconds after the loop starts at 100.2 s past midnight
  };
  // The loop starts at 100.2 s, so the next half second, 100.5, is 0.3 s away and the wake-up
  // lands just past it at 0.301. The following ones come at 0.801 and 1.301, just past 101.0 and
  // 101.5.
  const Case cases[] = {
      {"time of day: a short rest, then every half second of it just past the step",
       [](pc::Clock& clock) { clock.secondsSinceMidnight(); },
       0,
       {0.01, 0.301, 0.801, 1.301}},
      {"monotonic clock: short rests",
       [](pc::Clock& clock) { clock.monotonicSeconds(); },
       0,
       {0.01, 0.02, 0.03}},
      {"a button held: short rests", [](pc::Clock&) {}, 1, {0.01, 0.02, 0.03}},
      {"nothing timed: a short rest, then until the key", [](pc::Clock&) {}, 0, {0.01}},
  };
  for (const Case& c : cases) {
    TestMachine t;
    t.backend->setDate(1992, 3, 7, 100.2);
    t.machine.mouse.setAvailable(true);
    if (c.buttons != 0) t.machine.mouse.report({0, 0, c.buttons});
    t.backend->key("k", 20);
    // One poll more than the listed wake-ups: in the untimed case that extra poll is the one that
    // waits for the key at 20 s.
    const std::vector<double> times =
        wakeUps(t, c.readClock, static_cast<int>(c.wakeUps.size()) + 1);
    ASSERT_GE(times.size(), c.wakeUps.size()) << c.name;
    for (std::size_t i = 0; i < c.wakeUps.size(); ++i) {
      EXPECT_NEAR(times[i], c.wakeUps[i], 1e-6) << c.name << ", wake-up " << i;
    }
    if (c.wakeUps.size() == 1) {
      EXPECT_NEAR(t.backend->now(), 20, 1e-9) << c.name;
    }
  }
}

TEST(Keyboard, ALoopThatDrawsAfterAnEmptyPollGetsAShortRestUntilItsScreenStaysTheSame) {
  TestMachine t;
  t.backend->key("k", 20);
  std::vector<double> times;
  for (int pass = 0; pass < 4; ++pass) {
    // Draws a field in three steps, one after each empty poll, then only rewrites it unchanged.
    t.machine.console.locate(1, 1 + std::min(pass, 2));
    t.machine.console.write("x");
    if (!t.machine.keyboard.read().empty()) break;
    times.push_back(t.backend->now());
  }
  // Passes 0 to 2 write new cells in columns 1 to 3 and rest briefly. Pass 3 writes column 3
  // again, changes nothing, and its read returns the key, so no fourth time is recorded.
  EXPECT_EQ(times.size(), 3u);
  for (std::size_t i = 0; i < times.size(); ++i)
    EXPECT_NEAR(times[i], 0.01 * static_cast<double>(i + 1), 1e-6);
  EXPECT_NEAR(t.backend->now(), 20, 1e-9);  // the unchanged pass waited for the key
}

TEST(Keyboard, AKeyStartsTheTimedWaitAfreshWithAShortRest) {
  TestMachine t;
  t.backend->setDate(1992, 3, 7, 100.2);
  t.backend->key("k", 0.7).key("m", 5);
  const auto readClock = [](pc::Clock& clock) { clock.secondsSinceMidnight(); };
  // Empty polls end at 0.01 and 0.301. The third would last until 0.801, but the key at 0.7 cuts
  // it short, leaving two times out of five polls.
  const std::vector<double> before = wakeUps(t, readClock, 5);  // then "k" at 0.7
  ASSERT_EQ(before.size(), 2u);
  EXPECT_NEAR(before[1], 0.301, 1e-6);
  const std::vector<double> after = wakeUps(t, readClock, 2);
  ASSERT_EQ(after.size(), 2u);
  // The short rest is counted from the key: 0.7 + 0.01. The next wait returns to the half-second
  // steps of the clock.
  EXPECT_NEAR(after[0], 0.71, 1e-6);
  EXPECT_NEAR(after[1], 0.801, 1e-6);  // 101.0 s past midnight
}

TEST(Clock, PausesCostVirtualTimeOnlyAndDateIsDosForm) {
  TestMachine t;
  t.backend->setDate(1992, 3, 7, 100.0);
  t.machine.clock.pause(20);
  EXPECT_NEAR(t.backend->now(), 20, 1e-9);
  EXPECT_EQ(t.machine.clock.date(), "03-07-1992");
  // The 20 s pause moves the time of day along with the virtual clock: 100 + 20.
  EXPECT_NEAR(t.machine.clock.secondsSinceMidnight(), 120, 1e-9);
}

TEST(Speaker, ATimesItsLengthInTicks) {
  TestMachine t;
  t.machine.speaker.tone(54, 1);
  ASSERT_EQ(t.machine.speaker.tones().size(), 1u);
  EXPECT_EQ(t.machine.speaker.tones()[0].frequency, 54);
  // A length of 1 is one timer tick, 1/18.2 s, and the tone uses up that much virtual time.
  EXPECT_NEAR(t.backend->now(), 1 / 18.2, 1e-9);
}

}  // namespace
