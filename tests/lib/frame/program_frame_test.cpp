/*
 * Checks the frame the programs share: their identities, the start-up of the library, the main
 * screen and the way out. An identity supplies the title, the box position and the mouse rule.
 * startUp has to run on the current machine before anything is drawn, and the end of a program
 * always arrives as a ProgramEnd exception. Time is virtual, so pauses are measured on the
 * backend's clock. Screen cells are compared as one number, with the attribute in the high byte
 * and the character in the low byte.
 */
#include "lib/frame/program_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/frame/program_state.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "lib/screen/screen_state.h"
#include "lib/screen/windows.h"
#include "support/screen.h"
#include "support/test_machine.h"

namespace {

pc::MachineOptions withCommandLine(std::string commandLine) {
  pc::MachineOptions options;
  options.commandLine = std::move(commandLine);
  return options;
}

TEST(ProgramIdentity, TitlesFitTheirBoxes) {
  struct Case {
    kv::ProgramIdentity identity;
    const char* version;
    std::size_t titleLength;
    const char* helpFile;
  };
  for (const Case& c : {Case{kv::readerIdentity(), "1.9", 36, "KATUL.HLP"},
                        Case{kv::mergerIdentity(), "1.5", 41, "BOLTEX.HLP"},
                        Case{kv::splitterIdentity(), "1.6", 47, "VINDAR.HLP"}}) {
    const auto& id = c.identity;
    EXPECT_EQ(id.versionText, c.version);
    EXPECT_EQ(id.titleText.size(), c.titleLength) << id.titleText;
    EXPECT_NE(id.titleText.find(c.version), std::string::npos);
    EXPECT_EQ(id.helpFile, c.helpFile);
    EXPECT_GT(id.titleColumn, id.titleBoxColumn);
    // The column after the title may be at most the box's right border. For the reader that is 22
    // + 36 = 58 against 20 + 38 + 1 = 59.
    EXPECT_LE(id.titleColumn + static_cast<int>(c.titleLength),
              id.titleBoxColumn + id.titleBoxWidth + 1);
  }
  EXPECT_TRUE(kv::readerIdentity().hidesMouseOnFinish);
  EXPECT_FALSE(kv::mergerIdentity().hidesMouseOnFinish);
  EXPECT_FALSE(kv::splitterIdentity().hidesMouseOnFinish);
}

TEST(StartUp, SetsUpTheLibraryAndTheGeometryIsTheMachines) {
  // Both passes check the same library state; the mouse checks further down run only for the
  // reader's identity.
  for (const bool withMouse : {true, false}) {
    pc::MachineOptions options = withCommandLine("/x");
    options.rows = 43;
    TestMachine t(options, 7);
    // This state is shared and outlives a single machine. The stale 5 proves that startUp resets
    // the window count to 0.
    kv::screenState().windowCount = 5;
    kv::startUp(withMouse ? kv::readerIdentity() : kv::splitterIdentity());
    EXPECT_EQ(t.machine.commandLine, "/x");
    EXPECT_EQ(kv::videoSegment(), pc::monoSegment);
    EXPECT_EQ(kv::codeDel, 338);
    EXPECT_EQ(kv::textChars.size(), 91u);
    EXPECT_EQ(kv::windowCount(), 0);
    EXPECT_EQ(kv::screenRows(), 43);
    if (withMouse) {
      EXPECT_FALSE(kv::Mouse{}.mousePresent());
      EXPECT_EQ(kv::buttonBoth, 3);
    }
    // No screen output of its own.
    EXPECT_EQ(t.machine.video.cellAt(1, 1), 0x0720);
  }
}

TEST(CpuClass, TheFlagsRegisterOfThisProcessorSaysAtLeast486) {
  EXPECT_EQ(kv::detectCpuClass(), 486);
  // The flags are restored: alignment checking is off again, so this runs as before.
  volatile char bytes[8] = {};
  volatile auto* misaligned = reinterpret_cast<volatile char*>(bytes + 1);
  misaligned[0] = 1;
  EXPECT_EQ(bytes[1], 1);
  const kv::ProgramState run;
  // The measurement leaves its results in frameState: class 486 and the pause of 0.3 that
  // scrollPauseFor gives for it.
  kv::measureScrollPause();
  EXPECT_EQ(kv::frameState().cpuClass, 486);
  EXPECT_DOUBLE_EQ(kv::frameState().scrollPause, 0.3);
}

// 86 and 286 share the shortest pause; it rises by 0.1 at 386 and again at 486.
TEST(CpuClass, ScrollPauseGrowsWithTheClass) {
  EXPECT_DOUBLE_EQ(kv::scrollPauseFor(86), 0.1);
  EXPECT_DOUBLE_EQ(kv::scrollPauseFor(286), 0.1);
  EXPECT_DOUBLE_EQ(kv::scrollPauseFor(386), 0.2);
  EXPECT_DOUBLE_EQ(kv::scrollPauseFor(486), 0.3);
}

class MainFrame : public testing::Test {
 protected:
  MainFrame() {
    // The date is set before anything is drawn because the frame's top border shows it, here as
    // "Mar 07/92".
    t.backend->setDate(1992, 3, 7);
    kv::startUp(kv::readerIdentity());
  }
  const pc::VideoMemory& video() const { return t.machine.video; }
  TestMachine t;
};

TEST_F(MainFrame, DrawsBorderDateTitleBoxAndShadow) {
  kv::drawMainFrame(kv::readerIdentity(), "", 0);
  const auto& v = video();
  // Title box at column 20, 38 wide, title from column 22, with its shadow.
  EXPECT_EQ(Screen(v).lines(1, 25),
            "┌─ Mar 07/92 ──────────────────────────────────────────────────────────────────┐\n"
            "│                  ┌──────────────────────────────────────┐                    │\n"
            "│                  │  Korvane Offline Catalog Reader 1.9  │█                   │\n"
            "│                  └──────────────────────────────────────┘█                   │\n"
            "│                    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                   │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "└──────────────────────────────────────────────────────────────────────────────┘\n");
  // The border is 11 on 1, which is 0x1B. In the top line, columns 3 to 13 are 15 on 1 (0x1F): the
  // nine characters of the date with a blank on each side.
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(v.attrAt(row, 1), 0x1B);
    EXPECT_EQ(v.attrAt(row, 80), 0x1B);
  }
  EXPECT_EQ(v.attrAt(1, 1), 0x1B);
  EXPECT_EQ(v.attrAt(1, 2), 0x1B);
  EXPECT_EQ(v.attrAt(1, 3), 0x1F);
  EXPECT_EQ(v.attrAt(1, 13), 0x1F);
  EXPECT_EQ(v.attrAt(1, 14), 0x1B);
  EXPECT_EQ(v.attrAt(25, 40), 0x1B);

  // Title box: 15 on 4.
  for (int row = 2; row <= 4; ++row) {
    for (int column = 20; column <= 59; ++column) ASSERT_EQ(v.attrAt(row, column), 0x4F);
  }
  EXPECT_EQ(v.attrAt(2, 19), 0x1B);
  // Shadow: 0 on 1.
  EXPECT_EQ(v.cellAt(2, 60), 0x1B20);
  // The shadow lies one row down and two columns right of the box. It is a full block (0xDB) in
  // column 60 from row 3 on, and an upper half block in row 5 from column 22 to 60. The cells just
  // past its ends, such as (2, 60) and (5, 21), must still be plain background, 0x1B20.
  EXPECT_EQ(v.cellAt(3, 60), 0x10DB);
  EXPECT_EQ(v.cellAt(4, 60), 0x10DB);
  EXPECT_EQ(v.cellAt(5, 21), 0x1B20);
  EXPECT_EQ(v.attrAt(5, 22), 0x10);
  EXPECT_EQ(v.attrAt(5, 60), 0x10);
  EXPECT_EQ(v.cellAt(5, 61), 0x1B20);
  EXPECT_EQ(v.cellAt(12, 40), 0x1B20);
}

TEST_F(MainFrame, CentresTheNoticeWithHalvesToEvenPlusTheShift) {
  struct Case {
    std::string notice;
    int shift, column;
  };
  const std::string odd(23, 'n');
  // The expected columns follow 41 - length / 2, with halves rounded to the even number. Length 23
  // gives 29.5 and so 30, length 21 gives 30.5 and also 30, and length 25 gives 28.5 and so 28.
  // The shift is added after rounding: 30 + 7 = 37.
  for (const Case& c : {Case{odd, 0, 30}, Case{odd, 7, 37}, Case{std::string(21, 'n'), 0, 30},
                        Case{std::string(24, 'n'), 0, 29}, Case{std::string(25, 'n'), 0, 28}}) {
    kv::drawMainFrame(kv::readerIdentity(), c.notice, c.shift);
    const int length = static_cast<int>(c.notice.size());
    // One cell on each side of the notice is read as well and must still be border line (0xC4), so
    // the notice gets no blanks around it.
    EXPECT_EQ(Screen(video()).text(25, c.column - 1, length + 2), "\xC4" + c.notice + "\xC4")
        << length << " shifted " << c.shift;
    EXPECT_EQ(video().attrAt(25, c.column), 0x1B);
  }
}

TEST_F(MainFrame, ATallScreenStillGetsA25RowFrame) {
  pc::MachineOptions options;
  options.rows = 50;
  // From here on the library works on this second machine instead of the fixture's. startUp has to
  // run again so that the geometry is read from it.
  TestMachine tall(options);
  kv::startUp(kv::mergerIdentity());
  EXPECT_EQ(kv::screenRows(), 50);
  kv::drawMainFrame(kv::mergerIdentity(), "", 7);
  // The bottom left corner is in row 25 although the screen has 50 rows, and row 26 stays
  // untouched.
  EXPECT_EQ(tall.machine.video.charAt(25, 1), 0xC0);
  EXPECT_EQ(tall.machine.video.cellAt(26, 1), 0x0720);
  EXPECT_EQ(tall.machine.video.cellAt(1, 1), 0x1BDA);  // nothing scrolled
}

// The blank in front of the command line does not count towards its length. " x" counts as one
// character and pauses 20 s, while " xy" counts as two and pauses 2 s; a line of blanks alone
// behaves like an empty one.
TEST(ClosingPath, ShowsTheNoticeBoxBeepsAndPausesByCommandLineLength) {
  struct Case {
    const char* commandLine;
    double pause;
  };
  // Tails as the host passes them: a blank before each argument.
  for (const Case c : {Case{"", 20}, Case{" x", 20}, Case{" xy", 2}, Case{" /auto", 2},
                       Case{" a b", 2}, Case{"  ", 20}}) {
    TestMachine t(withCommandLine(c.commandLine));
    kv::startUp(kv::splitterIdentity());
    // Coloured text in row 20, below the notice box, shows that the closing path clears the rest
    // of the screen: rows 12 to 25 must end up as 0x0720.
    kv::setColour(15, 4);
    kv::locate(20, 5);
    kv::printText("left over");
    // closingPath does not return. Catching its exception allows the status and then the final
    // screen to be checked.
    try {
      kv::closingPath();
    } catch (const pc::ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
    const auto& v = t.machine.video;
    ASSERT_EQ(t.machine.speaker.tones().size(), 1u);
    EXPECT_EQ(t.machine.speaker.tones()[0].frequency, 54);
    EXPECT_EQ(t.machine.speaker.tones()[0].ticks, 1);
    // The clock has moved by the pause and the one tick of the tone, 1/18.2 s.
    EXPECT_NEAR(t.backend->now(), c.pause + 1 / 18.2, 1e-6) << '"' << c.commandLine << '"';

    EXPECT_EQ(Screen(v).text(1, 1, 80), "\xDA" + repeated(78, 0xC4) + "\xBF");
    EXPECT_EQ(Screen(v).text(11, 1, 80), "\xC0" + repeated(78, 0xC4) + "\xD9");
    for (int row = 2; row <= 10; ++row) {
      EXPECT_EQ(v.cellAt(row, 1), 0x1BB3) << row;
      EXPECT_EQ(v.cellAt(row, 80), 0x1BB3) << row;
      // A divider in the inner colour, 14 on 1, splits the box at column 47. The notice is looked
      // for to its left, in the 45 columns from 2 to 46.
      EXPECT_EQ(v.cellAt(row, 47), 0x1EB3) << row;
      for (int column = 2; column <= 79; ++column) ASSERT_EQ(v.attrAt(row, column), 0x1E);
    }
    EXPECT_NE(Screen(v).text(2, 2, 45), repeated(45, ' '));  // there is a notice
    for (int row = 12; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) ASSERT_EQ(v.cellAt(row, column), 0x0720);
    }
  }
}

TEST(ClosingPath, ThePauseRunsToItsEndWhateverIsTyped) {
  TestMachine t(withCommandLine("ab"));
  kv::startUp(kv::splitterIdentity());
  // Both keys, Escape included, arrive well within the 2 s that "ab" selects, and neither may
  // shorten the pause.
  t.backend->key("a", 0.5).key("\x1b", 0.1);
  EXPECT_THROW(kv::closingPath(), pc::ProgramEnd);
  EXPECT_NEAR(t.backend->now(), 2 + 1 / 18.2, 1e-6);
}

TEST(FinishProgram, OnlyTheReaderHidesThePresentMouse) {
  struct Case {
    kv::ProgramIdentity identity;
    bool stillShown;
  };
  for (const Case& c : {Case{kv::readerIdentity(), false}, Case{kv::mergerIdentity(), true}}) {
    TestMachine t(withCommandLine("ab"));
    t.machine.mouse.setAvailable(true);
    kv::startUp(c.identity);
    kv::Mouse mouse;
    // A result of -1 means that a mouse was found. The pointer is then shown and checked, so only
    // finishProgram can be what hides it.
    ASSERT_EQ(mouse.mouseDetect(), -1);
    mouse.mouseShow();
    ASSERT_TRUE(t.machine.mouse.pointerShown());
    EXPECT_THROW(kv::finishProgram(mouse, 0, 0), pc::ProgramEnd);
    EXPECT_EQ(t.machine.mouse.pointerShown(), c.stillShown) << c.identity.titleText;
    EXPECT_EQ(t.machine.speaker.bellCount(), 0);  // no report for code 0
  }
}

TEST(FinishProgram, AnErrorCodeShowsTheReportAndWaitsForAKeyFirst) {
  TestMachine t(withCommandLine("ab"));
  kv::startUp(kv::mergerIdentity());
  t.backend->key("k", 5.0);
  kv::Mouse mouse;
  // A code other than 0 puts the report in front of the closing path.
  EXPECT_THROW(kv::finishProgram(mouse, 61, 121), pc::ProgramEnd);
  EXPECT_EQ(t.machine.speaker.bellCount(), 3);
  // The times add up to about 7.05 s: 5 s until the key ends the report, one tick for the closing
  // tone and 2 s of pause.
  EXPECT_NEAR(t.backend->now(), 5 + 1 / 18.2 + 2, 0.02);
}

}  // namespace
