/*
 * Drives the settings form with keys queued beforehand and checks what it draws, stores, refuses
 * and returns. A test sets the settings and flags, edit() queues the keys, draws the screen and
 * runs the form until it accepts, leaves or throws, and the test then looks at the same settings
 * and flags, the screen and the recorded frames. The key list therefore has to bring the form to
 * an end, usually with Esc or F10. The fields stand in rows 8 to 13 in the order master,
 * temporary, prefix, extension, header and chain, which is what the numbers of Tab keys count on.
 */
#include "splitter/settings_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "platform/run_time_error.h"
#include "splitter_fixture.h"

namespace {

class SettingsForm : public SplitterTest {
 protected:
  // The default master has to exist, because leaving its field runs a check that refuses a missing
  // file.
  SettingsForm() { writeFile("MASTER.DIR", "\r\n"); }

  // Keys a test has queued on the backend itself come before the ones given here.
  kv::FormResult edit(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) backend().key(key);
    kv::drawSplitterScreen(settings);
    return kv::editSettings(settings, flags);
  }
  // Counts from the start of the test, so a loop over cases has to compare with the count before.
  int bells() { return backend().bellCount(); }

  kv::SplitterSettings settings;
  // Both flags start as false, which makes the form fresh: F10 does not accept until header and
  // extension have passed their checks.
  kv::FormFlags flags;
  // Ctrl-Y empties the field being edited.
  const std::string ctrlY = "\x19";
};

TEST_F(SettingsForm, ScreenShowsLabelsValuesAndKeyHints) {
  settings.chainOption = "Y";
  kv::drawSplitterScreen(settings);
  EXPECT_EQ(screen().lines(1, 25),
            "┌─ Mar 07/92 ──────────────────────────────────────────────────────────────────┐\n"
            "│             ┌──────────────────────────────────────────────────┐             │\n"
            "│             │  Korvane RBBS/FMS Master Directory Splitter 1.6  │█            │\n"
            "│             └──────────────────────────────────────────────────┘█            │\n"
            "│               ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀            │\n"
            "│                                                                              │\n"
            "│                                                                              │\n"
            "│                  Master Directory Name: MASTER.DIR                           │\n"
            "│                  Temporary File Name  : TEMP.RND                             │\n"
            "│                  Sub-File Prefix      : RBBS                                 │\n"
            "│                  Sub-File Extension   : .DIR                                 │\n"
            "│                  ASCII Header File    : NONE                                 │\n"
            "│                  Follow FMS Dir Chain : Y                                    │\n"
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
            "└─ F1 for Help ──────── Korvane Software - RBBS/FMS tools ──────── F10 accept ─┘\n");
  EXPECT_EQ(screen().text(3, 17, 47), " Korvane RBBS/FMS Master Directory Splitter 1.6");
  // Labels start in column 20 and take 23 characters, so the values start in column 43; the length
  // 33 is the label plus the ten characters of MASTER.DIR.
  EXPECT_EQ(screen().text(8, 20, 33), "Master Directory Name: MASTER.DIR");
  EXPECT_EQ(screen().text(9, 20, 31), "Temporary File Name  : TEMP.RND");
  EXPECT_EQ(screen().text(10, 20, 27), "Sub-File Prefix      : RBBS");
  EXPECT_EQ(screen().text(11, 20, 27), "Sub-File Extension   : .DIR");
  EXPECT_EQ(screen().text(12, 20, 27), "ASCII Header File    : NONE");
  EXPECT_EQ(screen().text(13, 20, 24), "Follow FMS Dir Chain : Y");
  EXPECT_EQ(screen().attr(8, 43), 0x1F);
  EXPECT_EQ(screen().text(25, 3, 13), " F1 for Help ");
  EXPECT_EQ(screen().attr(25, 3), 0x14);
  // The hint starts in column 3 with a blank, so F1 fills columns 4 and 5 and column 7 is the
  // first letter of "for", where the other colour is in force.
  EXPECT_EQ(screen().attr(25, 7), 0x1F);
  EXPECT_EQ(screen().text(25, 67, 12), " F10 accept ");
  EXPECT_EQ(screen().attr(25, 67), 0x14);
  // F10 fills columns 68 to 70, so column 72 is the first letter of "accept".
  EXPECT_EQ(screen().attr(25, 72), 0x1F);
  // The colour left set on the console after drawing, which later output would start from.
  EXPECT_EQ(machine().console.attribute(), 0x13);
}

TEST_F(SettingsForm, F10OnAFreshFormVisitsTheHeaderThenTheExtension) {
  // F10 in the master field goes to the header field, where "n" is typed; F10 there goes to the
  // extension field, where ".txt" is typed; F10 then accepts.
  const auto result = edit({kv::keyF10, "n", kv::keyF10, ".", "t", "x", "t", kv::keyF10});
  EXPECT_EQ(result, kv::FormResult::accept);
  // The single letter "n" is too short for a file name and is stored as NONE, which counts as
  // accepted.
  EXPECT_EQ(settings.headerName, "NONE");
  // The typed text replaces the old extension and is stored in upper case.
  EXPECT_EQ(settings.extension, ".TXT");
  EXPECT_TRUE(flags.headerAccepted);
  EXPECT_TRUE(flags.extensionAccepted);
}

// F10 runs the check of the field being edited, then goes to the header field unless it has
// passed its check, else to the extension field, else to the temporary name when that is refused;
// the field it goes to is the one whose editor then waits, with the cursor in its row.
TEST_F(SettingsForm, F10GoesToTheFirstSettingThatHasNotPassedItsCheck) {
  // Makes one key of each character, as the backend takes keys one at a time.
  const auto typed = [](std::string_view text) {
    std::vector<std::string> keys;
    for (const char c : text) keys.emplace_back(1, c);
    return keys;
  };
  const auto joined = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  const std::string tab = kv::keyTab, f10 = kv::keyF10;
  struct Case {
    const char* what;
    // The first value is extensionAccepted and the second headerAccepted, so {false, true} means
    // that only the header has passed.
    kv::FormFlags flags;
    std::vector<std::string> keys;
    int row;              // of the field edited after the last F10
    const char* message;  // shown on row 16, or none
  };
  // From the master field in row 8, one Tab leads to the temporary name in row 9, three to the
  // extension in row 11 and four to the header in row 12. In the second case Enter passes the
  // header and moves on to the chain field, from where F10 goes back up to row 11.
  const Case cases[] = {
      {"fresh form: F10 in the master field goes to the header", {}, {f10}, 12, nullptr},
      {"header passed with Enter, F10 in the chain field goes to the extension",
       {},
       {f10, kv::keyEnter, f10},
       11,
       nullptr},
      {"only the header passed: the extension", {false, true}, {f10}, 11, nullptr},
      {"a missing master is edited again",
       {true, true},
       joined({{ctrlY}, typed("nope.dir"), {f10}}),
       8,
       "*** Cannot find NOPE.DIR ***"},
      {"a missing header file is edited again",
       {},
       joined({{tab, tab, tab, tab, ctrlY}, typed("gone"), {f10}}),
       12,
       "*** Cannot find GONE ***"},
      {"a wrong extension is edited again",
       {true, true},
       joined({{tab, tab, tab, ctrlY}, typed("DIR"), {f10}}),
       11,
       "*** Invalid extension (.xxx) ***"},
      {"both passed, a temporary name that is the master: the temporary name",
       {true, true},
       joined({{tab, ctrlY}, typed("master.dir"), {f10}}),
       9,
       "*** MASTER.DIR is a master directory ***"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The form changes both settings and flags, so a case must not inherit them from the one
    // before.
    settings = {};
    flags = c.flags;
    // The search for the cursor and the search for messages go through the recorded frames, which
    // must hold this case only.
    backend().frames.clear();
    std::vector<std::string> keys = c.keys;
    // Esc ends the form in whichever field F10 led to, without accepting anything.
    keys.push_back(kv::keyEsc);
    EXPECT_EQ(edit(keys), kv::FormResult::leave);
    // The cursor as the terminal last showed it, in the field that waited for Esc.
    const auto waited = std::find_if(backend().frames.rbegin(), backend().frames.rend(),
                                     [](const Screen& frame) { return frame.cursor.visible; });
    ASSERT_NE(waited, backend().frames.rend());
    // The frame counts rows from 0 and the cases count them from 1.
    EXPECT_EQ(waited->cursor.row0 + 1, c.row);
    if (c.message != nullptr) {
      EXPECT_TRUE(backend().sawText(c.message));
    } else {
      // The form's messages are set between asterisks, so this rules out a refusal of any kind.
      EXPECT_FALSE(backend().sawText("***"));
    }
  }
}

TEST_F(SettingsForm, SavedSettingsAcceptAtOnce) {
  // The state in which neither the header nor the extension needs another visit, so one F10 is
  // enough.
  flags = {true, true};
  EXPECT_EQ(edit({kv::keyF10}), kv::FormResult::accept);
  EXPECT_EQ(settings, kv::SplitterSettings{});
}

TEST_F(SettingsForm, MissingMasterIsRefusedForASecondAndTheFieldKeepsItsValue) {
  // The first letter typed replaces the shown name, so no Ctrl-Y is needed before it. F10 runs the
  // check of the master field, and Esc leaves the form after the refusal.
  const auto result = edit({"n", "o", "p", "e", ".", "d", "i", "r", kv::keyF10, kv::keyEsc});
  EXPECT_EQ(result, kv::FormResult::leave);
  EXPECT_TRUE(backend().sawText("*** Cannot find NOPE.DIR ***"));
  EXPECT_EQ(bells(), 1);
  EXPECT_GE(backend().now(), 1.0);
  EXPECT_EQ(screen().text(16, 20, 54), std::string(54, ' '));
  EXPECT_EQ(screen().attr(16, 20), 0x1E);
  EXPECT_EQ(settings.masterName, "MASTER.DIR");
  // The field is edited again from the stored value.
  EXPECT_EQ(screen().text(8, 43, 20), "MASTER.DIR          ");
}

TEST_F(SettingsForm, NameInAMissingFolderIsPathNotFoundWithoutAMessage) {
  // The directory search fails with 76, which the splitter's trap takes back to a new form; the
  // field keeps its stored value and no "Cannot find" message is shown.
  struct Case {
    int tabs;
    const char* typed;
  };
  // No Tab stays in the master field and four lead to the header field, the two fields whose check
  // searches for a file.
  const Case cases[] = {{0, "nodir\\m.dir"}, {4, "nodir\\head.txt"}};
  for (const Case& c : cases) {
    settings = {};
    std::vector<std::string> keys(static_cast<std::size_t>(c.tabs), kv::keyTab);
    keys.push_back(ctrlY);
    for (const char* p = c.typed; *p != 0; ++p) keys.emplace_back(1, *p);
    // The error is thrown while this last key is handled, so no Esc is needed and no key is left
    // over for the next case.
    keys.push_back(kv::keyEnter);
    try {
      edit(keys);
      // Unlike FAIL, this does not return from the test, so the other case still runs.
      ADD_FAILURE() << c.typed << ": no error";
    } catch (const pc::RunTimeError& error) {
      EXPECT_EQ(error.code, pc::err::pathNotFound) << c.typed;
    }
    // The name is stored only after its check, so an error thrown by the check leaves the defaults
    // in place.
    EXPECT_EQ(settings, kv::SplitterSettings{}) << c.typed;
  }
  EXPECT_FALSE(backend().sawText("Cannot find"));
  EXPECT_EQ(bells(), 0);
}

TEST_F(SettingsForm, ExtensionMustBeFourCharactersStartingWithAFullStop) {
  struct Case {
    const char* typed;
    const char* stored;
    bool refused;
  };
  // "DIR" is too short and has no full stop, "XDIR" has the length but not the full stop, and ".D"
  // has the full stop but not the length.
  const Case cases[] = {
      {"DIR", ".DIR", true}, {"XDIR", ".DIR", true}, {".D", ".DIR", true}, {".lst", ".LST", false}};
  for (const Case& c : cases) {
    settings = {};
    // Starting from false, the flag can only be true at the end if this case's check passed.
    flags = {};
    const int bellsBefore = bells();
    std::vector<std::string> keys = {kv::keyTab, kv::keyTab, kv::keyTab};
    for (const char* p = c.typed; *p != 0; ++p) keys.emplace_back(1, *p);
    keys.push_back(kv::keyEnter);
    // Leaves the form from the same field after a refusal, or from the next one after the text was
    // accepted.
    keys.push_back(kv::keyEsc);
    EXPECT_EQ(edit(keys), kv::FormResult::leave);
    EXPECT_EQ(settings.extension, c.stored) << c.typed;
    EXPECT_EQ(flags.extensionAccepted, !c.refused) << c.typed;
    EXPECT_EQ(bells() - bellsBefore, c.refused ? 1 : 0) << c.typed;
  }
  EXPECT_TRUE(backend().sawText("*** Invalid extension (.xxx) ***"));
}

TEST_F(SettingsForm, HeaderFieldStoresNoneForShortTextsAndChecksNamedFiles) {
  writeFile("HDR.TXT", "Header\r\n");
  struct Case {
    std::vector<std::string> typed;
    const char* stored;
    bool accepted;
  };
  // NONE in the settings does not tell an accepted empty header from a refused file, since a
  // refusal keeps the stored NONE; only the flag separates the two. The file is found as HDR.TXT
  // although it was typed in lower case.
  const Case cases[] = {
      {{ctrlY}, "NONE", true},
      {{"x"}, "NONE", true},
      {{"n", "o", "n", "e"}, "NONE", true},
      {{"h", "d", "r", ".", "t", "x", "t"}, "HDR.TXT", true},
      {{"g", "o", "n", "e"}, "NONE", false},
  };
  for (const Case& c : cases) {
    settings = {};
    flags = {};
    std::vector<std::string> keys = {kv::keyTab, kv::keyTab, kv::keyTab, kv::keyTab};
    keys.insert(keys.end(), c.typed.begin(), c.typed.end());
    keys.push_back(kv::keyEnter);
    keys.push_back(kv::keyEsc);
    edit(keys);
    EXPECT_EQ(settings.headerName, c.stored);
    EXPECT_EQ(flags.headerAccepted, c.accepted);
  }
  EXPECT_TRUE(backend().sawText("*** Cannot find GONE ***"));
}

TEST_F(SettingsForm, ChainFieldStoresUpperCaseAndTheFormWrapsToTheFirstField) {
  // Chain field "y", Enter wraps to the master field, which is then left with Esc.
  const auto result = edit({kv::keyTab, kv::keyTab, kv::keyTab, kv::keyTab, kv::keyTab, "y",
                            kv::keyEnter, "x", kv::keyEsc});
  EXPECT_EQ(result, kv::FormResult::leave);
  EXPECT_EQ(settings.chainOption, "Y");
  // The typed "x" has replaced MASTER.DIR on the screen and is still in lower case, as the text is
  // changed only when it is stored.
  EXPECT_EQ(screen().text(8, 43, 2), "x ");  // the master field was being edited
}

TEST_F(SettingsForm, F1DropsTypedTextInCheckedFieldsAndKeepsItInTheOthers) {
  writeFile("VINDAR.HLP", "Splitter help for this test\r\n");
  kv::loadHelp("VINDAR.HLP");
  // Each help window stays open for a second before Esc closes it.
  backend().text("abc").key(kv::keyF1).key(kv::keyEsc, 1.0);
  // From the master field two Tabs lead to the prefix, a field without a check. That the first Tab
  // gets past the master field also shows that "abc" was gone by then, since no such file exists.
  backend().key(kv::keyTab).key(kv::keyTab).text("xy").key(kv::keyF1).key(kv::keyEsc, 1.0);
  // Only the final Esc is added here; it comes after the keys queued above.
  const auto result = edit({kv::keyEsc});
  EXPECT_EQ(result, kv::FormResult::leave);
  EXPECT_TRUE(backend().sawText("Splitter help for this test"));
  EXPECT_EQ(settings.masterName, "MASTER.DIR");
  // No Enter followed "xy", so it was F1 that stored it, in upper case.
  EXPECT_EQ(settings.prefix, "XY");
}

}  // namespace
