/*
 * Feeds scripted keys to kv::editField() and checks the text, the change flag, the exit code, the
 * refusal sounds and the screen and cursor it leaves. edit() is the usual path: it queues the
 * keys, clears the speaker's log, runs the editor and gathers the outcome in an EditResult. An
 * exit key has to be among the keys unless the options are -1, which draws the field without
 * reading any. Overwrite mode belongs to the program and not to a field, so it carries over from
 * one edit to the next.
 */
#include "lib/input/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "support/screen.h"
#include "support/test_machine.h"

namespace {

// Two characters, a zero and the scan code; the braces keep the zero as part of the string.
std::string extended(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

const std::string up = extended(72), down = extended(80), home = extended(71), end = extended(79),
                  left = extended(75), right = extended(77), ins = extended(82), del = extended(83),
                  shiftTab = extended(15), f1 = extended(59), f10 = extended(68);
const std::string enter = "\r", esc = "\x1b", tab = "\t", backspace = "\b", ctrlY = "\x19";

constexpr int fieldRow = 5, fieldColumn = 11, attr = 0x70;

struct EditResult {
  std::string text;
  // -1 when the text ended up different from the start text, 0 when it did not.
  int changed;
  int exitCode;
  int beeps;
};

class FieldEditor : public ::testing::Test {
 protected:
  // Mode 3 is the colour text screen and mode 7 the monochrome one, which has other cursor scan
  // lines.
  explicit FieldEditor(int videoMode = 3) : t({}, videoMode) {
    t.backend->setIdleLimit(5);  // a missing exit key fails the test instead of hanging it
  }

  // Types `keys` into a field and returns what the editor gave back.
  EditResult edit(std::string text, int maxLen, int width, const std::vector<std::string>& keys,
                  std::string_view allowed = "", int options = 0,
                  std::string_view exitKeys = "\r\x1b") {
    for (const auto& key : keys) t.backend->key(key);
    // Tones of an earlier edit in the same test would otherwise be counted again.
    t.machine.speaker.clearLog();
    const kv::FieldExit ended = kv::editField({.maxLength = maxLen,
                                               .width = width,
                                               .allowed = allowed,
                                               .row = fieldRow,
                                               .column = fieldColumn,
                                               .attr = attr,
                                               .exitKeys = exitKeys,
                                               .options = options},
                                              text);
    EditResult r{};
    r.changed = ended.changed;
    r.exitCode = ended.key;
    r.text = text;
    r.beeps = beepCount();
    return r;
  }

  // A refusal is a 540 tone directly followed by a 380 tone. Writing i + 1 < size() keeps the
  // bound right when there are no tones, where size() - 1 would wrap round to a huge number.
  int beepCount() const {
    const auto& tones = t.machine.speaker.tones();
    int count = 0;
    for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
      if (tones[i].frequency == 540 && tones[i + 1].frequency == 380) ++count;
    }
    return count;
  }

  std::string shownField(int width) const {
    return Screen(t.machine.video).text(fieldRow, fieldColumn, width);
  }

  TestMachine t;
};

struct TypingCase {
  const char* name;
  std::string start;
  int maxLen;
  std::vector<std::string> keys;
  std::string allowed;
  int options;
  std::string expected;
  int beeps;
};

class FieldEditorTyping : public FieldEditor, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(FieldEditorTyping, GivesTheTextAndTheRefusalSounds) {
  const TypingCase& c = GetParam();
  std::vector<std::string> keys = c.keys;
  // Enter ends the edit, so a table row lists just the keys before it.
  keys.push_back(enter);
  const EditResult r = edit(c.start, c.maxLen, c.maxLen, keys, c.allowed, c.options);
  EXPECT_EQ(r.text, c.expected);
  EXPECT_EQ(r.beeps, c.beeps);
  EXPECT_EQ(r.exitCode, 13);
  // The start text is cut to maxLen first: "ABCDEFGH" in a field of 4 comes back as "ABCD" and
  // counts as unchanged.
  EXPECT_EQ(r.changed, r.text != c.start.substr(0, c.maxLen) ? -1 : 0);
}

const std::string digits = "0123456789", upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A character typed first replaces the start text, while a cursor key keeps it. A refused
// character leaves that choice open, so "99" with a and 1 gives "1". In the Tab row, Tab goes from
// position 1 to 6, x goes in before F, Shift-Tab returns from 7 to 2 and y goes in before B. In
// the overwrite row, E is refused with the first sound, then F replaces D on the last position
// with the second. A blank ending a full text gives way, so "AB " takes an x in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditorTyping,
    ::testing::Values(
        TypingCase{"FirstKeyReplacesTheText", "HELLO", 10, {"x"}, "", 0, "x", 0},
        TypingCase{"EndThenTypingAppends", "HELLO", 10, {end, "x"}, "", 0, "HELLOx", 0},
        TypingCase{"OptionOneKeepsTheText", "HELLO", 10, {"x"}, "", 1, "HELLOx", 0},
        TypingCase{"FourFillMaxLenFourSilently", "", 4, {"A", "B", "C", "D"}, "", 0, "ABCD", 0},
        TypingCase{"FifthCharacterIsRefused", "", 4, {"A", "B", "C", "D", "E"}, "", 0, "ABCD", 1},
        TypingCase{"OverwriteReplacesTheLastAndSounds",
                   "",
                   4,
                   {"A", "B", "C", "D", "E", ins, "F"},
                   "",
                   0,
                   "ABCF",
                   2},
        TypingCase{"AtEndFromTheStartSoundsAtOnce", "ABC", 4, {end, "D"}, "", 0, "ABCD", 1},
        TypingCase{
            "DigitsRefuseLettersAndBlanks", "", 10, {"1", "a", " ", "2"}, digits, 0, "12", 2},
        TypingCase{
            "CaseTwinIsAcceptedAndStoredAsTyped", "", 10, {"a", "B", "c"}, upper, 0, "aBc", 0},
        TypingCase{"RefusedFirstCharacterKeepsFirstKey", "99", 10, {"a", "1"}, digits, 0, "1", 1},
        TypingCase{"BackspaceAtPositionOneIsRefused", "AB", 10, {home, backspace}, "", 0, "AB", 1},
        TypingCase{"LeftAtPositionOneIsRefused", "AB", 10, {home, left}, "", 0, "AB", 1},
        TypingCase{"BackspaceDeletesBeforeTheCursor", "ABC", 10, {backspace}, "", 0, "AB", 0},
        TypingCase{"DelDeletesUnderTheCursor", "ABC", 10, {home, del, "x"}, "", 0, "xBC", 0},
        TypingCase{
            "RightStopsAtTheEndOfTheText", "AB", 10, {home, right, right, right}, "", 0, "AB", 1},
        TypingCase{"TabMovesFiveAndShiftTabBack",
                   "ABCDEFGHIJ",
                   20,
                   {home, tab, "x", shiftTab, "y"},
                   "",
                   0,
                   "AyBCDExFGHIJ",
                   0},
        TypingCase{"TabAtTheEndDoesNothingSilently", "AB", 10, {tab, "C"}, "", 0, "ABC", 0},
        TypingCase{"CtrlYEmptiesAndTypingStartsAtOne", "ABC", 10, {ctrlY, "Z"}, "", 0, "Z", 0},
        TypingCase{
            "FunctionAndVerticalKeysAreRefusedUnlessExitKeys", "AB", 10, {f1, up}, "", 0, "AB", 2},
        TypingCase{"FullTextEndingInABlankTakesMore", "AB ", 3, {home, "x"}, "", 0, "xAB", 0},
        TypingCase{"FullTextRefusesAnInsertion", "ABCDEFGH", 4, {end, "x"}, "", 0, "ABCD", 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FieldEditor, RefusalSoundIsTwoHalfTickTones) {
  kv::editBeep();
  const auto& tones = t.machine.speaker.tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].frequency, 540);
  EXPECT_EQ(tones[0].ticks, 0.5);
  EXPECT_EQ(tones[1].frequency, 380);
  EXPECT_EQ(tones[1].ticks, 0.5);
}

TEST_F(FieldEditor, CursorStartsAfterTheLastNonBlankAndStaysOnTheLastPositionWhenFull) {
  // The two blanks at the end do not count, so the cursor stands on position 4, column 14. The
  // machine counts columns from 0, hence the + 1 in the checks.
  edit("ABC  ", 10, 10, {}, "", -1);
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn + 3);
  edit("", 4, 4, {"A", "B", "C", "D", enter});
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn + 3);  // on the D
  edit("ABCD", 4, 6, {enter}, "", 2);  // options 2 lets the cursor stand past it
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn + 4);
  edit("ABCD", 4, 4, {}, "", -1);  // -1 has the bit of 2 set but never goes past the end
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn + 3);
}

TEST_F(FieldEditor, OptionTwoLetsTheCursorStepPastMaxLen) {
  // After Home, four Rights go from position 1 to 5, one past maxLen.
  const EditResult r = edit("ABCD", 4, 6, {home, right, right, right, right, right, enter}, "", 2);
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn + 4);
  EXPECT_EQ(r.beeps, 1);  // the fifth Right finds no room
}

TEST_F(FieldEditor, ScrollsOneCellWhenTheCursorPassesTheWidthAndHomeScrollsBack) {
  const std::vector<std::string> ten = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  std::vector<std::string> keys = ten;
  keys.push_back(enter);
  edit("", 30, 10, keys);
  // The cursor is on position 11 and there are 10 cells, so the view starts at position 2 and its
  // last cell is the blank under the cursor.
  EXPECT_EQ(shownField(10), "BCDEFGHIJ ");
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn + 9);  // the field's last cell
  keys = ten;
  keys.push_back(home);
  keys.push_back(enter);
  edit("", 30, 10, keys);
  EXPECT_EQ(shownField(10), "ABCDEFGHIJ");
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn);
}

TEST_F(FieldEditor, LongStartTextStartsScrolledToItsEnd) {
  edit("ABCDEFGHIJKL", 20, 5, {enter});
  EXPECT_EQ(shownField(5), "IJKL ");
  EXPECT_EQ(t.machine.video.cursorColumn0() + 1, fieldColumn + 4);
}

TEST_F(FieldEditor, StandardExitKeysEndTheEditWithTheirCodes) {
  // The code of an extended key is 255 plus its scan code: Home, 71, gives 326 and F10, 68, gives
  // 323. One-character keys give their own character code.
  const std::pair<std::string, int> cases[] = {{home, 326}, {end, 334}, {up, 327},
                                               {down, 335}, {f1, 314},  {f10, 323},
                                               {enter, 13}, {esc, 27},  {tab, 9}};
  for (const auto& [key, code] : cases) {
    const EditResult r = edit("AB", 10, 10, {key}, "", 0, kv::fieldExitKeys);
    EXPECT_EQ(r.exitCode, code);
    EXPECT_EQ(r.text, "AB");
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(r.beeps, 0);
  }
}

TEST_F(FieldEditor, LettersOfTheScanCodeHalvesAreTypedNotExitKeys) {
  // These letters have the codes 72, 80, 71 and 79, which are also the second characters of Up,
  // Down, Home and End in the exit keys. Finding such a single character there must not end the
  // edit.
  const EditResult r = edit("", 10, 10, {"H", "P", "G", "O", enter}, "", 0, kv::fieldExitKeys);
  EXPECT_EQ(r.text, "HPGO");
  EXPECT_EQ(r.exitCode, 13);
  EXPECT_EQ(r.changed, -1);
}

TEST_F(FieldEditor, CtrlYReportsAChangeOnlyWhenTheStartWasNotEmpty) {
  EXPECT_EQ(edit("ABC", 10, 10, {ctrlY, enter}).changed, -1);
  EXPECT_EQ(edit("", 10, 10, {ctrlY, enter}).changed, 0);
  // The flag follows from the contents, not from the typing: x replaces the text, Backspace
  // empties it and the three letters restore it.
  EXPECT_EQ(edit("ABC", 10, 10, {"x", backspace, "A", "B", "C", enter}).changed, 0);
}

TEST_F(FieldEditor, ShowOnceDrawsTheFieldAndReturnsWithoutReadingAKey) {
  // This key must still be waiting afterwards; the last check shows that the editor did not take
  // it.
  t.backend->key("x");
  std::string text = "HELLO";
  const kv::FieldExit ended = kv::editField({.maxLength = 10,
                                             .width = 8,
                                             .row = fieldRow,
                                             .column = fieldColumn,
                                             .attr = attr,
                                             .exitKeys = kv::fieldExitKeys,
                                             .options = -1},
                                            text);
  EXPECT_EQ(ended.key, 13);
  EXPECT_EQ(ended.changed, 0);
  EXPECT_EQ(text, "HELLO");
  EXPECT_EQ(shownField(8), "HELLO   ");
  for (int c = 0; c < 8; ++c) EXPECT_EQ(t.machine.video.attrAt(fieldRow, fieldColumn + c), attr);
  EXPECT_EQ(t.backend->now(), 0);  // no keyboard read, no rest
  EXPECT_FALSE(t.backend->scriptDone());
}

TEST_F(FieldEditor, CursorIsHiddenAtTheEndWithItsShapeKept) {
  edit("AB", 10, 10, {enter});
  EXPECT_FALSE(t.machine.video.cursorShown());
  // Counted from 0, this row lies below a 25-row screen, while the scan lines stay those of the
  // insert cursor.
  EXPECT_EQ(t.machine.video.cursorRow0(), 43);
  EXPECT_EQ(t.machine.video.cursorStartLine(), 6);
  EXPECT_EQ(t.machine.video.cursorEndLine(), 7);
}

TEST_F(FieldEditor, OverwriteModeGivesABlockCursorAndLastsIntoTheNextField) {
  edit("AB", 10, 10, {ins, enter});
  EXPECT_TRUE(kv::overwriteMode());
  EXPECT_EQ(t.machine.video.cursorStartLine(), 0);
  EXPECT_EQ(t.machine.video.cursorEndLine(), 7);
  // Ins is not pressed here; insert mode would have given "xABC".
  const EditResult r = edit("ABC", 10, 10, {home, "x", enter});
  EXPECT_EQ(r.text, "xBC");
}

class MonochromeFieldEditor : public FieldEditor {
 protected:
  MonochromeFieldEditor() : FieldEditor(7) {}
};

TEST_F(MonochromeFieldEditor, CursorUsesTheMonochromeScanLines) {
  edit("AB", 10, 10, {enter});
  EXPECT_EQ(t.machine.video.cursorStartLine(), 12);
  EXPECT_EQ(t.machine.video.cursorEndLine(), 13);
  edit("AB", 10, 10, {ins, enter});
  EXPECT_EQ(t.machine.video.cursorStartLine(), 0);
  EXPECT_EQ(t.machine.video.cursorEndLine(), 13);
}

}  // namespace
