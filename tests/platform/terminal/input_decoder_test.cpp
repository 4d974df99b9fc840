/*
 * Feeds raw terminal bytes to InputDecoder and checks the key and mouse events it queues. feed()
 * and advance() both take the caller's time in seconds, which decides when an unfinished sequence
 * or paste is given up, so the tests need no real waiting. take() hands over the queued events and
 * empties the queue. The table covers single inputs; the later tests cover split input, terminfo
 * strings, timeouts, mouse buttons and random bytes.
 */
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using pc::InputDecoder;
using pc::InputEvent;

// Keys without a character are a NUL followed by the scan code, so up is NUL and 72. The braces
// build the string from two characters; a C string literal would end at the NUL.
std::string extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// Feeds `bytes` at time 0, lets a second pass, and returns the key strings in order.
std::vector<std::string> keysOf(const std::string& bytes) {
  InputDecoder decoder;
  decoder.feed(bytes, 0);
  // One second is well past the 50 milliseconds an escape may wait, so a lone or cut-off sequence
  // comes out as keys instead of staying pending.
  decoder.advance(1);
  std::vector<std::string> keys;
  for (const InputEvent& event : decoder.take()) {
    if (event.kind == InputEvent::key) keys.push_back(event.keyString);
  }
  return keys;
}

// Works on the caller's decoder because the held buttons have to survive from one report to the
// next. The clock is not advanced, so a report must be complete in the bytes given.
std::vector<pc::MouseReport> mouseOf(InputDecoder& decoder, const std::string& bytes) {
  decoder.feed(bytes, 0);
  std::vector<pc::MouseReport> reports;
  for (const InputEvent& event : decoder.take()) {
    if (event.kind == InputEvent::mouse) reports.push_back(event.report);
  }
  return reports;
}

struct KeyCase {
  const char* name;
  // A std::string, so that a case can contain a NUL; "nul_dropped" passes its length explicitly
  // for that reason.
  std::string bytes;
  std::vector<std::string> keys;
};

// GoogleTest finds this overload by its name and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class KeySequences : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, DecodeToPcKeyStrings) {
  EXPECT_EQ(keysOf(GetParam().bytes), GetParam().keys) << GetParam().name;
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores. Known sequences give one key, complete but unknown ones vanish whole, and cut-off
// ones fall apart into Esc and text. Inside a paste an escape is dropped and the rest is text, so
// "\x1b[A" gives "[" and "A", while "\r\n" gives a single "\r". After the end marker "\x1b[A" is
// the up key again.
INSTANTIATE_TEST_SUITE_P(
    Terminal, KeySequences,
    testing::Values(
        KeyCase{"up", "\x1b[A", {extended(72)}}, KeyCase{"down", "\x1b[B", {extended(80)}},
        KeyCase{"right", "\x1b[C", {extended(77)}}, KeyCase{"left", "\x1b[D", {extended(75)}},
        KeyCase{"up_application", "\x1bOA", {extended(72)}},
        KeyCase{"left_application", "\x1bOD", {extended(75)}},
        KeyCase{"up_with_ctrl", "\x1b[1;5A", {extended(72)}},
        KeyCase{"home_letter", "\x1b[H", {extended(71)}},
        KeyCase{"end_letter", "\x1b[F", {extended(79)}},
        KeyCase{"home_ss3", "\x1bOH", {extended(71)}}, KeyCase{"end_ss3", "\x1bOF", {extended(79)}},
        KeyCase{"home_tilde", "\x1b[1~", {extended(71)}},
        KeyCase{"end_tilde", "\x1b[4~", {extended(79)}},
        KeyCase{"home_rxvt", "\x1b[7~", {extended(71)}},
        KeyCase{"end_rxvt", "\x1b[8~", {extended(79)}}, KeyCase{"ins", "\x1b[2~", {extended(82)}},
        KeyCase{"del", "\x1b[3~", {extended(83)}}, KeyCase{"pgup", "\x1b[5~", {extended(73)}},
        KeyCase{"pgdn", "\x1b[6~", {extended(81)}}, KeyCase{"f1_ss3", "\x1bOP", {extended(59)}},
        KeyCase{"f2_ss3", "\x1bOQ", {extended(60)}}, KeyCase{"f3_ss3", "\x1bOR", {extended(61)}},
        KeyCase{"f4_ss3", "\x1bOS", {extended(62)}},
        KeyCase{"f1_tilde", "\x1b[11~", {extended(59)}},
        KeyCase{"f4_tilde", "\x1b[14~", {extended(62)}}, KeyCase{"f5", "\x1b[15~", {extended(63)}},
        KeyCase{"f6", "\x1b[17~", {extended(64)}}, KeyCase{"f7", "\x1b[18~", {extended(65)}},
        KeyCase{"f8", "\x1b[19~", {extended(66)}}, KeyCase{"f9", "\x1b[20~", {extended(67)}},
        KeyCase{"f10", "\x1b[21~", {extended(68)}}, KeyCase{"f1_linux", "\x1b[[A", {extended(59)}},
        KeyCase{"f5_linux", "\x1b[[E", {extended(63)}},
        KeyCase{"shift_tab", "\x1b[Z", {extended(15)}}, KeyCase{"enter_cr", "\r", {"\r"}},
        KeyCase{"enter_lf", "\n", {"\r"}}, KeyCase{"backspace_del", "\x7f", {"\x08"}},
        KeyCase{"backspace_bs", "\x08", {"\x08"}}, KeyCase{"tab", "\t", {"\t"}},
        KeyCase{"ctrl_c", "\x03", {"\x03"}}, KeyCase{"ctrl_y", "\x19", {"\x19"}},
        KeyCase{"ctrl_a_and_z", "\x01\x1a", {"\x01", "\x1a"}},
        KeyCase{"nul_dropped", std::string("a\0b", 3), {"a", "b"}},
        KeyCase{"lone_escape", "\x1b", {"\x1b"}},
        KeyCase{"two_escapes", "\x1b\x1b", {"\x1b", "\x1b"}},
        KeyCase{"escape_then_letter", "\x1bx", {"\x1b", "x"}},
        KeyCase{"escape_before_sequence", "\x1b\x1b[A", {"\x1b", extended(72)}},
        KeyCase{"cut_off_csi_is_escape_and_text", "\x1b[", {"\x1b", "["}},
        KeyCase{"cut_off_ss3_is_escape_and_text", "\x1bO", {"\x1b", "O"}},
        KeyCase{"unknown_csi_dropped", "\x1b[99~x\x1b[5X", {"x"}},
        KeyCase{"unknown_ss3_dropped", "\x1bOay", {"y"}},
        KeyCase{"csi_p_alone_is_delete", "\x1b[P", {extended(83)}},
        KeyCase{"csi_p_with_modifier_is_f1", "\x1b[1;2P", {extended(59)}},
        KeyCase{"csi_4h_is_insert", "\x1b[4h", {extended(82)}},
        KeyCase{"keypad_digits_application", "\x1bOp\x1bOy\x1bOn", {"0", "9", "."}},
        KeyCase{"keypad_operators_and_enter",
                "\x1bOk\x1bOm\x1bOj\x1bOo\x1bOM",
                {"+", "-", "*", "/", "\r"}},
        KeyCase{"wheel_is_no_key", "\x1b[<64;3;4M", {}},
        KeyCase{"cursor_report_is_no_key", "\x1b[12;40R", {}},
        KeyCase{"text", "Ab1 ~", {"A", "b", "1", " ", "~"}},
        KeyCase{"utf8_e_acute", "\xc3\xa9", {"\x82"}},
        KeyCase{"utf8_box", "\xe2\x95\x94", {"\xc9"}},
        KeyCase{"utf8_pound_nbsp", "\xc2\xa3\xc2\xa0", {"\x9c", "\xff"}},
        KeyCase{"utf8_not_in_cp437_dropped", "\xe2\x82\xac\xf0\x9f\x98\x80z", {"z"}},
        KeyCase{"utf8_lower_glyph_is_no_control", "\xe2\x98\xba", {}},
        KeyCase{"latin1_e_acute", "\xe9t", {"\x82", "t"}},
        KeyCase{"latin1_at_the_end", "\xe9", {"\x82"}},
        KeyCase{"latin1_c1_dropped", "\x85q", {"q"}},
        KeyCase{"overlong_utf8_as_latin1", "\xc0\xaf", {}},
        KeyCase{"paste_as_typed",
                "\x1b[200~a\x1b[Ab\r\n\tc\x1b[201~\x1b[A",
                {"a", "[", "A", "b", "\r", "\t", "c", extended(72)}},
        KeyCase{"paste_lines", "\x1b[200~x\ny\rz\x1b[201~", {"x", "\r", "y", "\r", "z"}}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// A read from the terminal can end in the middle of a sequence, so the decoder must wait for the
// rest. The second part arrives after 0.01 seconds, inside the 0.05 second timeout. Neither
// decoder is advanced, so each sequence has to complete by its bytes alone.
TEST(InputDecoder, EverySequenceSplitAtEveryByteDecodesTheSame) {
  const std::string sequences[] = {"\x1b[21~",  "\x1b[1;5A",           "\x1bOP",
                                   "\x1b[[B",   "\xe2\x95\x94",        "\x1b[<0;12;7M",
                                   "\x1b[M !!", "\x1b[200~ab\x1b[201~"};
  for (const std::string& bytes : sequences) {
    InputDecoder whole;
    whole.feed(bytes, 0);
    const auto expected = whole.take();
    // Without this check a sequence that gives no events would pass by comparing two empty lists.
    ASSERT_FALSE(expected.empty()) << bytes;
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      InputDecoder split;
      split.feed(bytes.substr(0, cut), 0);
      split.feed(bytes.substr(cut), 0.01);
      const auto events = split.take();
      ASSERT_EQ(events.size(), expected.size()) << bytes << " cut at " << cut;
      for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].keyString, expected[i].keyString);
        EXPECT_EQ(events[i].report.buttons, expected[i].report.buttons);
      }
    }
  }
}

// Without the list "\x1b[P" means delete, scan code 83; the listed string turns it into F1, scan
// code 59.
TEST(InputDecoder, TheTerminalsListedKeyStringsComeBeforeTheBuiltInForms) {
  InputDecoder decoder;
  decoder.setKeySequences({{"\x1b[P", extended(59)},  // an entry that says CSI P is F1
                           {"\x1bx12", extended(60)},
                           {"q", extended(61)}});  // not an escape sequence: ignored
  decoder.feed("\x1b[P", 0);
  decoder.feed("\x1bx1", 0);  // could still become the listed string: waits
  // Only F1 is ready, as the second input is still waiting. take() also removes it, which is why
  // the final list begins with extended(60).
  EXPECT_EQ(decoder.take().size(), 1u);
  // The "2" completes the listed "\x1bx12". The "q" after it comes out as text, which shows that
  // its list entry was ignored.
  decoder.feed("2q", 0.01);
  decoder.feed("\x1bx1", 0.02);
  decoder.advance(0.1);  // timed out: Esc and the text
  std::vector<std::string> keys;
  for (const InputEvent& event : decoder.take()) keys.push_back(event.keyString);
  EXPECT_EQ(keys, (std::vector<std::string>{extended(60), "q", "\x1b", "x", "1"}));
}

// Each listed string is tried alone in a new decoder that knows the whole list, so a string that
// clashes with another one or with a built-in form would show up as a wrong key or a wrong number
// of events.
TEST(InputDecoder, TerminfoKeyStringsOfCommonEntriesDecodeToTheirKeys) {
  // Entries of ncurses-base, present wherever the library is.
  for (const char* term : {"xterm", "rxvt", "linux", "vt220"}) {
    const pc::TerminfoEntry entry = pc::loadTerminfo(term);
    ASSERT_FALSE(entry.keys.empty()) << term;
    for (const pc::KeySequence& sequence : entry.keys) {
      InputDecoder decoder;
      decoder.setKeySequences(entry.keys);
      decoder.feed(sequence.bytes, 0);
      decoder.advance(1);
      const auto events = decoder.take();
      ASSERT_EQ(events.size(), 1u) << term;
      EXPECT_EQ(events[0].keyString, sequence.keyString) << term;
    }
  }
  const pc::TerminfoEntry xterm = pc::loadTerminfo("xterm");
  // "\x1b[?1h" selects application cursor keys and "\x1b=" the application keypad; the off string
  // undoes both.
  EXPECT_EQ(xterm.keypadOn, "\x1b[?1h\x1b=");
  EXPECT_EQ(xterm.keypadOff, "\x1b[?1l\x1b>");
  // The first entry with these bytes decides, so a match with the wrong key returns false without
  // looking further.
  const auto has = [&](const std::string& bytes, const std::string& keyString) {
    for (const pc::KeySequence& s : xterm.keys)
      if (s.bytes == bytes) return s.keyString == keyString;
    return false;
  };
  EXPECT_TRUE(has("\x1b[3~", extended(83)));  // kdch1
  EXPECT_TRUE(has("\x1bOP", extended(59)));   // kf1
  EXPECT_TRUE(has("\x1b[Z", extended(15)));   // kcbt
  // A terminal that cannot be found gives an entry without keys, not an exception, and an empty
  // name does the same.
  EXPECT_TRUE(pc::loadTerminfo("no-such-terminal-here").keys.empty());
  EXPECT_TRUE(pc::loadTerminfo("").keys.empty());
}

TEST(InputDecoder, ALoneEscapeWaitsFiftyMillisecondsOfTheCallersClock) {
  InputDecoder decoder;
  decoder.feed("\x1b", 10.0);
  ASSERT_TRUE(decoder.deadline());
  // The deadline is the time of the feed plus 0.05 seconds. At 10.049 the escape is still held,
  // and reaching 10.05 exactly already counts as expired. Once it has come out as a key nothing is
  // pending, so there is no deadline any more.
  EXPECT_DOUBLE_EQ(*decoder.deadline(), 10.05);
  decoder.advance(10.049);
  EXPECT_TRUE(decoder.take().empty());
  decoder.advance(10.05);
  const auto events = decoder.take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyString, "\x1b");
  EXPECT_FALSE(decoder.deadline());
}

// At 0.03 the escape is still held, and "[B" at 0.04 comes before the limit of 0.05, so the parts
// join into one down key. The late advance() shows that no separate Esc follows.
TEST(InputDecoder, TheRestOfASequenceWithinTheTimeoutCompletesIt) {
  InputDecoder decoder;
  decoder.feed("\x1b", 0);
  decoder.advance(0.03);
  decoder.feed("[B", 0.04);
  decoder.advance(0.2);
  const auto events = decoder.take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyString, extended(80));
}

// The steps share one decoder and depend on their order, since each report names one button and
// the decoder keeps the set. Code 0 is left, 1 middle and 2 right, 32 is added for motion, and the
// final 'M' or 'm' means press or release. The result is a mask of left 1, right 2 and middle 4:
// with left held, pressing right gives 3, and releasing left leaves 2. Positions are 1-based in
// the report and 0-based in the result.
TEST(InputDecoder, SgrMouseTracksHeldButtonsThroughPressMotionAndRelease) {
  InputDecoder decoder;
  struct Step {
    std::string bytes;
    int column0, row0, buttons;
  };
  const Step steps[] = {
      {"\x1b[<35;5;6M", 4, 5, 0},     // motion, nothing held
      {"\x1b[<0;5;6M", 4, 5, 1},      // left pressed
      {"\x1b[<32;6;6M", 5, 5, 1},     // dragged with left
      {"\x1b[<2;6;6M", 5, 5, 3},      // right pressed too
      {"\x1b[<0;6;6m", 5, 5, 2},      // left released
      {"\x1b[<2;6;6m", 5, 5, 0},      // right released
      {"\x1b[<1;80;25M", 79, 24, 4},  // middle at the last cell
      {"\x1b[<1;80;25m", 79, 24, 0},
  };
  for (const Step& step : steps) {
    const auto reports = mouseOf(decoder, step.bytes);
    ASSERT_EQ(reports.size(), 1u) << step.bytes;
    EXPECT_EQ(reports[0].column0, step.column0) << step.bytes;
    EXPECT_EQ(reports[0].row0, step.row0) << step.bytes;
    EXPECT_EQ(reports[0].buttons, step.buttons) << step.bytes;
  }
  // The wheel adds 64 to the code, so 65 is 64 + 1. It produces no report at all, not one with
  // unchanged buttons.
  EXPECT_TRUE(mouseOf(decoder, "\x1b[<65;6;6M").empty());  // wheel down
}

// Each row: reports fed in order, then the buttons of the last report and where it points.
TEST(InputDecoder, MotionReportsMoveThePointerAndNeverChangeTheButtons) {
  struct Row {
    const char* name;
    std::string bytes;
    int column0, buttons;
  };
  // Some motion reports name a button that is not held, so the mask must come from presses and
  // releases only. In the first row left is pressed and released, then code 32 claims a drag with
  // left; the pointer moves to column 5 and the mask stays 0. In the X10 form 0x40 is 32 + 32, the
  // same motion code, and column byte 0x26 is 6, which is 5 counted from 0.
  const Row rows[] = {
      {"urxvt motion after a left click", "\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<32;6;5M", 5, 0},
      {"urxvt motion after a middle click", "\x1b[<1;5;5M\x1b[<1;5;5m\x1b[<33;7;5M", 6, 0},
      {"urxvt motion after a right click", "\x1b[<2;5;5M\x1b[<2;5;5m\x1b[<34;8;5M", 7, 0},
      {"motion without a press claiming a button", "\x1b[<34;9;5M", 8, 0},
      {"drag keeps the left button", "\x1b[<0;5;5M\x1b[<32;6;5M\x1b[<32;7;5M", 6, 1},
      {"drag report naming another button", "\x1b[<0;5;5M\x1b[<34;6;5M", 5, 1},
      {"x10 motion after a release", "\x1b[M\x20\x25\x25\x1b[M\x23\x25\x25\x1b[M\x40\x26\x25", 5,
       0},
      {"x10 drag keeps the button", "\x1b[M\x22\x25\x25\x1b[M\x42\x26\x25", 5, 2},
  };
  for (const Row& row : rows) {
    // A new decoder for each row, so that a button left held by one row, as in the drag rows,
    // cannot leak into the next.
    InputDecoder decoder;
    const auto reports = mouseOf(decoder, row.bytes);
    ASSERT_FALSE(reports.empty()) << row.name;
    EXPECT_EQ(reports.back().column0, row.column0) << row.name;
    EXPECT_EQ(reports.back().buttons, row.buttons) << row.name;
  }
}

// Byte 0x2a is 42, so the column is 10 and column0 is 9; 0x25 gives row 5 and row0 4.
TEST(InputDecoder, X10MouseReportsAreTheFallbackForm) {
  InputDecoder decoder;
  // Button byte 32 + code, then column and row + 32, 1-based.
  auto press = mouseOf(decoder, "\x1b[M\x20\x2a\x25");  // left at column 10, row 5
  ASSERT_EQ(press.size(), 1u);
  EXPECT_EQ(press[0].column0, 9);
  EXPECT_EQ(press[0].row0, 4);
  EXPECT_EQ(press[0].buttons, 1);
  // 0x23 is code 3, a release that does not say which button, so the mask goes to 0.
  auto release = mouseOf(decoder, "\x1b[M\x23\x2a\x25");
  ASSERT_EQ(release.size(), 1u);
  EXPECT_EQ(release[0].buttons, 0);
  auto right = mouseOf(decoder, "\x1b[M\x22\x21\x21");
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].buttons, 2);
  // 0x60 minus 32 is 64, the wheel code, which gives no report here either.
  EXPECT_TRUE(mouseOf(decoder, "\x1b[M\x60\x21\x21").empty());  // wheel up
}

// A terminal answers a position query on the same input that carries keys. The reply between a
// mouse report and a letter must disappear without disturbing its neighbours, which leaves two
// events.
TEST(InputDecoder, CursorPositionReportsAreNoKeys) {
  InputDecoder decoder;
  decoder.feed("\x1b[<35;1;1M\x1b[24;80Rx", 0);
  const auto events = decoder.take();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::mouse);
  EXPECT_EQ(events[1].keyString, "x");
}

// If the end marker is lost, the decoder must not treat everything typed later as pasted text.
// Here "a" and "b" come from the paste and the third event is the up key; with the paste still
// open, "\x1b[A" would give "[" and "A" and make four events.
TEST(InputDecoder, APasteWithoutItsEndMarkerEndsAfterSilence) {
  InputDecoder decoder;
  decoder.feed("\x1b[200~ab", 0);
  decoder.advance(InputDecoder::pasteTimeout + 0.01);
  decoder.feed("\x1b[A", 1);
  const auto events = decoder.take();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].keyString, extended(72));
}

TEST(InputDecoder, ArbitraryBytesNeverCrashAndDecodingRecovers) {
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(437);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 40);
  InputDecoder decoder;
  double now = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const int count = length(random);
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(byte(random));
    decoder.feed(bytes, now);
    // Rounds are 0.01 seconds apart, less than the escape timeout, so a sequence begun in one
    // round can be continued by the next.
    now += 0.01;
    decoder.advance(now);
    for (const InputEvent& event : decoder.take()) {
      if (event.kind == InputEvent::key) {
        // A key string is one character or a NUL with a scan code; no other shape is allowed,
        // whatever the input.
        ASSERT_TRUE(event.keyString.size() == 1 ||
                    (event.keyString.size() == 2 && event.keyString[0] == 0));
      } else {
        // An X10 position byte of 32 would work out as -1 after subtracting 32 and counting from
        // 0, so positions must be guarded against going below zero.
        ASSERT_GE(event.report.column0, 0);
        ASSERT_GE(event.report.row0, 0);
      }
    }
  }
  // Whatever state the garbage left (a paste, a half sequence), time and a fresh key get through.
  now += 1;
  decoder.advance(now);
  decoder.advance(now + 1);
  // Throws away what the timeouts released, so the check below sees only events from the last
  // feed.
  decoder.take();
  decoder.feed("\x1b[B", now + 2);
  const auto events = decoder.take();
  ASSERT_FALSE(events.empty());
  // Only the last event is compared, and it must be the down key decoded as a sequence, not as
  // separate characters.
  EXPECT_EQ(events.back().keyString, extended(80));
}

}  // namespace
