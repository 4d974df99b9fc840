/*
 * Plays whole sessions of the merger on scripted input and checks the frames it drew and the files
 * it left. A test writes the catalog and data files, queues keys and mouse events on the backend,
 * and then calls run(), which plays the session to its end. Unless the program stops by itself,
 * the script must end with the input that closes it. Afterwards find() gives the index of the
 * first matching frame, or frames().size() when there is none, so an index is checked before it is
 * used.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "lib/input/keys.h"
#include "merger_run.h"

namespace {

const std::string enter = "\r", esc = "\x1b", tab = "\t";
// Extended keys are two bytes, a NUL and then the key's code. The explicit length 2 is needed
// because the string would otherwise end at the NUL and be empty.
const std::string f1 = std::string("\0;", 2), f2 = std::string("\0<", 2),
                  f10 = std::string("\0D", 2);
const std::string up = std::string("\0H", 2), down = std::string("\0P", 2),
                  left = std::string("\0K", 2), right = std::string("\0M", 2);

struct MergerScreens : ::testing::Test {
  MergerRun m;
  void keys(const std::vector<std::string>& keyStrings) {
    for (const auto& key : keyStrings) m.backend->key(key);
  }
  // Every entry with a directory file "OLDn" and an update file "NEWn" for June 1992.
  void writeEntries(int entries, int withFiles) {
    // Entries above withFiles are in the catalog but have no files on disk, which is how a test
    // gets a cell that is listed yet not available.
    MergerRun::writeCatalog(entries);
    for (int i = 1; i <= withFiles; ++i) {
      ScratchFolder::write(MergerRun::directoryOf(i), numbered("OLD", i, "\r\n"));
      ScratchFolder::write(MergerRun::updateOf(i, ".F92"), numbered("NEW", i, "\r\n"));
    }
  }
  // The update goes in front of what the directory file already holds, so repeated merges stack up
  // at the top: merged(1, 2) is NEW1, NEW1, OLD1 on three lines.
  static std::string merged(int entry, int times = 1) {
    std::string text;
    for (int i = 0; i < times; ++i) text += numbered("NEW", entry, "\r\n");
    return text + numbered("OLD", entry, "\r\n");
  }
};

TEST_F(MergerScreens, TheMainScreenShowsThePageTheKeyHintsAndTheHighlight) {
  writeEntries(3, 1);
  keys({esc});
  EXPECT_EQ(m.run(), 0);
  const Screen& f = m.lastMainScreen();
  EXPECT_EQ(f.text(25, 3, 31), " F1 for Help  F2 for Automatic ");
  // The high digit of an attribute is the background, the low one the text: 0x14 is red on blue
  // for the key names, 0x1F bright white on blue for the words after them.
  EXPECT_EQ(f.attr(25, 3), 0x14);
  EXPECT_EQ(f.attr(25, 7), 0x1F);
  EXPECT_EQ(f.attr(25, 16), 0x14);
  EXPECT_EQ(f.attr(25, 20), 0x1F);
  EXPECT_EQ(f.text(25, 62, 17), " \x18  \x19  \x1a  \x1b  TAB ");
  EXPECT_EQ(f.text(6, 3, 23), "Entry 1                ");
  EXPECT_EQ(f.attr(6, 3), 0x70);
  EXPECT_EQ(f.attr(6, 10), 0x1E);  // only the description is highlighted
  EXPECT_EQ(f.text(7, 3, 7), "Entry 2");
  EXPECT_EQ(f.attr(7, 3), 0x1E);
  // Three entries fill rows 6 to 8 of the first column; the empty cells after them show two dots.
  EXPECT_EQ(f.text(9, 3, 2), "..");
  EXPECT_EQ(f.text(6, 29, 2), "..");
  EXPECT_EQ(f.text(24, 3, 20), std::string(20, ' '));  // N1.DIR is there
  EXPECT_TRUE(closingNotice(m.frames().back()));
}

TEST_F(MergerScreens, AMissingDirectoryFileShowsNotAvailableWithABeep) {
  writeEntries(3, 1);
  keys({down, esc});
  m.run();
  const Screen& f = m.lastMainScreen();
  EXPECT_EQ(highlight(f), std::make_pair(7, 3));
  EXPECT_EQ(f.text(24, 3, 13), "Not Available");
  EXPECT_EQ(f.attr(24, 3), 0x04);
  int beeps = 0;
  for (const auto& tone : m.machine->speaker.tones()) beeps += tone.frequency == 54 ? 1 : 0;
  EXPECT_EQ(beeps, 2);  // Not Available, then the closing notice
}

struct PageCase {
  int entries;
  std::vector<std::string> keys;
  std::string shownAt6x3;         // what the page shows at its first cell
  std::pair<int, int> highlight;  // screen row and column
};

TEST_F(MergerScreens, TabAndTheArrowsTurnThePageOnlyWhenThereIsASecondPage) {
  // A page holds 54 cells: rows 6 to 23 in columns starting at 3, 29 and 55, filled downwards.
  // With 20 entries the moves wrap within the page, so Up from the first cell lands on the last,
  // (23, 55), though it is empty. Exactly 54 entries already give a second page, of empty cells
  // only, and entry 55 is the first to stand there. Tab keeps the cell, while an arrow past the
  // edge enters the other page from the opposite side.
  const std::vector<PageCase> cases = {
      {20, {tab}, "Entry 1", {6, 3}},
      {20, {right, right, right}, "Entry 1", {6, 3}},
      {20, {down}, "Entry 1", {7, 3}},
      {20, {up}, "Entry 1", {23, 55}},
      {20, {left}, "Entry 1", {6, 55}},
      {20, {up, down}, "Entry 1", {6, 3}},
      {54, {tab}, "..", {6, 3}},
      {54, {left}, "..", {6, 55}},
      {54, {up, up}, "..", {22, 55}},
      {55, {tab}, "Entry 55", {6, 3}},
      {55, {tab, tab}, "Entry 1", {6, 3}},
      {55, {right, right, right}, "Entry 55", {6, 3}},
      {55, {right, right, right, left}, "Entry 1", {6, 55}},
      {55, {tab, down, down}, "Entry 55", {8, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(
        numbered("entries ", c.entries, numbered(", keys ", static_cast<int>(c.keys.size()))));
    MergerRun run;
    MergerRun::writeCatalog(c.entries);
    for (const auto& key : c.keys) run.backend->key(key);
    run.backend->key(esc);
    run.run();
    const Screen& f = run.lastMainScreen();
    EXPECT_EQ(f.text(6, 3, static_cast<int>(c.shownAt6x3.size())), c.shownAt6x3);
    EXPECT_EQ(highlight(f), c.highlight);
    // Entry 55 is alone on its page, so the cell below it must not keep Entry 2 from the first
    // page.
    if (c.entries == 55 && c.shownAt6x3 == "Entry 55") {
      EXPECT_EQ(f.text(7, 3, 3), ".. ");
    }
  }
}

TEST_F(MergerScreens, ThePointerPicksCellsOfThePageAndIsPutBackAfterEveryPageDrawing) {
  m.withMouse();
  writeEntries(60, 0);
  // Pointer positions are column, then row, the reverse of the pairs that highlight() returns.
  m.backend->mouse(30, 10, 0);  // column 2, row 5
  m.backend->mouse(60, 24, 0);  // row 24: only the column changes
  m.backend->mouse(79, 12, 0);  // outside the columns: only the row changes
  keys({tab});
  m.backend->key(esc, 0.5);
  m.run();
  // Each search starts at the frame the previous one found, so the highlights must appear in this
  // order. A miss gives frames().size(), from which later searches find nothing either, so the one
  // check on atRow12 covers all three.
  const auto atRow10 =
      m.find([](const Screen& f) { return highlight(f) == std::make_pair(10, 29); });
  const auto atRow10Column3 =
      m.find([](const Screen& f) { return highlight(f) == std::make_pair(10, 55); }, atRow10);
  const auto atRow12 = m.find(
      [](const Screen& f) { return highlight(f) == std::make_pair(12, 55); }, atRow10Column3);
  EXPECT_LT(atRow12, m.frames().size());
  const Screen& f = m.lastMainScreen();
  EXPECT_EQ(f.text(6, 3, 8), "Entry 55");  // Tab turned the page
  // Tab changes the page but not the cell, and putting the pointer back over the first cell does
  // not pick that cell.
  EXPECT_EQ(highlight(f), std::make_pair(12, 55));
  EXPECT_TRUE(f.pointer.shown);
  EXPECT_EQ(f.pointerColumn(), 4);
  EXPECT_EQ(f.pointerRow(), 6);
  EXPECT_FALSE(m.frames().back().pointer.shown);  // hidden before the end
}

TEST_F(MergerScreens, TheRightButtonEndsTheRunAndTheLeftOpensTheUpdateScreen) {
  m.withMouse();
  writeEntries(3, 1);
  // The third argument is the button state, 1 for left, 2 for right and 0 for released, so a click
  // takes two events.
  m.backend->mouse(4, 6, 1).mouse(4, 6, 0);  // left click
  keys({esc});                               // leaves the date prompt
  m.backend->mouse(4, 6, 2, 0.5).mouse(4, 6, 0);
  EXPECT_EQ(m.run(), 0);
  const auto update = m.find(updateScreen);
  ASSERT_LT(update, m.frames().size());
  EXPECT_FALSE(m.frames()[update].pointer.shown);
  EXPECT_TRUE(m.lastMainScreen().pointer.shown);
  EXPECT_TRUE(closingNotice(m.frames().back()));
}

TEST_F(MergerScreens, EscOnTheDatePromptGoesBackWithTheSameCell) {
  writeEntries(5, 5);
  // Two Downs select entry 3 in row 8. The first Esc leaves the date prompt and the second ends
  // the program.
  keys({down, down, enter, esc, esc});
  m.run();
  const auto update = m.find(updateScreen);
  ASSERT_LT(update, m.frames().size());
  const Screen& u = m.frames()[update];
  EXPECT_EQ(u.lines(1, 25),
            "┌─ Mar 07/92 ──────────────────────────────────────────────────────────────────┐\n"
            "│               ┌─────────────────────────────────────────────┐                │\n"
            "│               │   Korvane Offline Catalog File Merger 1.5   │█               │\n"
            "│               └─────────────────────────────────────────────┘█               │\n"
            "│                 ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀               │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                  File being updated: Entry 3                                 │\n"
            "│                  Date of update    : mmyy                                    │\n"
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
            "└─────────────────────────── Date of update as mmyy ───────────────────── ESC ─┘\n");
  EXPECT_EQ(u.text(10, 20, 27), "File being updated: Entry 3");
  EXPECT_EQ(u.attr(10, 40), 0x1F);
  EXPECT_EQ(u.text(11, 40, 4), "mmyy");
  EXPECT_EQ(u.attr(11, 40), 0x70);
  EXPECT_EQ(u.text(25, 74, 5), " ESC ");
  EXPECT_EQ(u.text(6, 3, 5), "     ");
  EXPECT_EQ(highlight(m.lastMainScreen()), std::make_pair(8, 3));
  EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(3)), "OLD3\r\n");
}

TEST_F(MergerScreens, ADateOfThreeDigitsIsNotAccepted) {
  writeEntries(2, 2);
  // Enter on three digits leaves the prompt open, so two Escs are needed: one to leave it, one to
  // end the program.
  keys({enter, "0", "6", "9", enter, esc, esc});
  m.run();
  const auto typed =
      m.find([](const Screen& f) { return updateScreen(f) && f.text(11, 40, 4) == "069 "; });
  EXPECT_LT(typed, m.frames().size());
  EXPECT_EQ(m.find([](const Screen& f) { return f.text(12, 20, 7) == "Proceed"; }),
            m.frames().size());
  EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(1)), "OLD1\r\n");
}

TEST_F(MergerScreens, OnlyYInEitherCaseProceedsAndTheOtherKeysKeepTheDate) {
  struct Case {
    std::string key;
    bool proceeds;
  };
  // Enter is refused although the prompt already shows Yes; the merge starts only on a typed Y.
  for (const Case& c :
       {Case{"Y", true}, Case{"y", true}, Case{"N", false}, Case{enter, false}, Case{f2, false}}) {
    SCOPED_TRACE(c.key);
    MergerRun run;
    MergerRun::writeCatalog(1);
    ScratchFolder::write(MergerRun::directoryOf(1), "OLD1\r\n");
    ScratchFolder::write(MergerRun::updateOf(1, ".F92"), "NEW1\r\n");
    for (const auto& key : {enter, std::string("0"), std::string("6"), std::string("9"),
                            std::string("2"), enter, c.key}) {
      run.backend->key(key);
    }
    // A refusal returns to the date prompt, which needs an Esc of its own; after a merge the
    // program is already back on the main screen.
    if (!c.proceeds) run.backend->key(esc);
    run.backend->key(esc);
    run.run();
    const auto prompt =
        run.find([](const Screen& f) { return f.text(12, 20, 23) == "Proceed (y/n)     : Yes"; });
    ASSERT_LT(prompt, run.frames().size());
    EXPECT_EQ(run.frames()[prompt].attr(12, 20), 0x1E);
    EXPECT_EQ(run.frames()[prompt].attr(12, 40), 0x1F);
    EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(1)), c.proceeds ? merged(1) : "OLD1\r\n");
    if (!c.proceeds) {
      // The search starts at the prompt because the same picture, 0692 typed and row 12 blank, was
      // also there before the question appeared.
      const auto again = run.find(
          [](const Screen& f) {
            return updateScreen(f) && f.text(11, 40, 4) == "0692" && f.text(12, 20, 7) == "       ";
          },
          prompt);
      EXPECT_LT(again, run.frames().size());
    }
  }
}

TEST_F(MergerScreens, TheMergeShowsItsProgressAndTheNextUpdateOffersTheSameDate) {
  writeEntries(2, 2);
  // After the merge the main screen is back, where Down and Enter open entry 2. The date of the
  // first merge is already filled in there, so Enter alone accepts it.
  keys({enter, "0", "6", "9", "2", enter, "y", down, enter});
  keys({enter, "Y", esc});
  m.run();
  EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(1)), merged(1));
  EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(2)), merged(2));
  const auto second =
      m.find([](const Screen& f) { return updateScreen(f) && f.text(10, 40, 7) == "Entry 2"; });
  ASSERT_LT(second, m.frames().size());
  EXPECT_EQ(m.frames()[second].text(11, 40, 4), "0692");
}

TEST_F(MergerScreens, AMissingUpdateFileIsReportedAndTheDateAskedAgain) {
  writeEntries(1, 1);
  // 0192 leads to the extension .A92, while writeEntries made only .F92 files.
  keys({enter, "0", "1", "9", "2", enter, "Y"});
  m.backend->key("0", 3.0);  // after the message and its pause
  keys({"6", "9", "2", enter, "Y", esc});
  m.run();
  const auto message =
      m.find([](const Screen& f) { return f.text(12, 20, 21) == "Update file not found"; });
  ASSERT_LT(message, m.frames().size());
  EXPECT_EQ(m.frames()[message].attr(12, 20), 0x04);
  EXPECT_EQ(m.frames()[message].text(14, 20, 7), "       ");  // no merge began
  // Row 12 was blank before the message too, so the search has to begin at the message to see it
  // being wiped.
  const auto cleared = m.find(
      [](const Screen& f) { return updateScreen(f) && f.text(12, 20, 21) == std::string(21, ' '); },
      message);
  EXPECT_LT(cleared, m.frames().size());
  EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(1)), merged(1));
  EXPECT_GE(m.backend->now(), 2.0);
}

TEST_F(MergerScreens, TheAutomaticRunMergesEveryCellAndASecondRunStartsAtTheFirst) {
  writeEntries(60, 60);
  std::filesystem::remove(MergerRun::updateOf(30, ".F92"));  // passed over without a message
  // F2 asks for one date and applies it to the whole catalog. The second run offers the same date
  // and takes Enter for it, so the files below hold their update twice.
  keys({f2, "0", "6", "9", "2", enter, "Y"});
  keys({f2, enter, "Y", esc});
  m.run();
  const auto start = m.find([](const Screen& f) {
    return f.text(10, 20, 41) == "File being updated: All Files (auto mode)";
  });
  EXPECT_LT(start, m.frames().size());
  // These are the first and last entries, the neighbours of the missing update, and both sides of
  // the page edge between 54 and 55.
  for (int entry : {1, 29, 31, 54, 55, 60}) {
    EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(entry)), merged(entry, 2)) << entry;
  }
  EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(30)), "OLD30\r\n");
  // A cell without an entry goes by the name NA; the 48 empty cells of the second page must not
  // leave a file behind.
  EXPECT_FALSE(ScratchFolder::exists("NA.DIR"));
  EXPECT_EQ(highlight(m.lastMainScreen()), std::make_pair(6, 3));
  EXPECT_EQ(m.lastMainScreen().text(6, 3, 7), "Entry 1");
}

TEST_F(MergerScreens, AMissingCatalogEndsAtOnceWithoutTheClosingNotice) {
  // No keys are queued, so the program has to stop by itself, with status 1 and the message still
  // on its last frame.
  EXPECT_EQ(m.run(), 1);
  EXPECT_EQ(m.frames().back().text(12, 20, 32), "*** Cannot find DIR.CAT file ***");
}

TEST_F(MergerScreens, ABrokenCatalogEndsThroughTheErrorReport) {
  // The header line is complete but the first entry breaks off, so reading its next field runs
  // into the end of the file. The key is for leaving the report, and the status is 0, unlike for a
  // missing catalog.
  ScratchFolder::write("DIR.CAT", "P,S\r\n1,N");
  keys({" "});
  EXPECT_EQ(m.run(), 0);
  const auto report = m.find(
      [](const Screen& f) { return f.text(17, 23, 34) == "** ABNORMAL PROGRAM TERMINATION **"; });
  ASSERT_LT(report, m.frames().size());
  EXPECT_EQ(m.frames()[report].text(21, 15, 26), "Definition: input past end");
}

TEST_F(MergerScreens, AReadOnlyDirectoryFileEndsThroughTheErrorReportAndStaysAsItIs) {
  writeEntries(1, 1);
  // Mode 0444 refuses writing only to an ordinary user; root would be let through and the merge
  // would succeed. The update file is in place, so the error comes from the directory file.
  ASSERT_EQ(::chmod(MergerRun::directoryOf(1).c_str(), 0444), 0);
  keys({enter, "0", "6", "9", "2", enter, "Y", " "});
  m.run();
  const auto report = m.find(
      [](const Screen& f) { return f.text(17, 23, 34) == "** ABNORMAL PROGRAM TERMINATION **"; });
  ASSERT_LT(report, m.frames().size());
  EXPECT_EQ(m.frames()[report].text(19, 22, 16), "Error Code:   75");
  EXPECT_EQ(m.frames()[report].text(21, 15, 34), "Definition: path/file access error");
  EXPECT_EQ(ScratchFolder::read(MergerRun::directoryOf(1)), "OLD1\r\n");
}

}  // namespace
