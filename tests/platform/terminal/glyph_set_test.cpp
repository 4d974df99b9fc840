/*
 * Checks the terminal's character set from its choice to its use in both directions. The Charset
 * tests cover how locale and setting select a set, first with plain arguments and then through the
 * real environment. The GlyphSet tests turn code page 437 codes into bytes, alone and inside a
 * ScreenWriter frame, and the last test sends typed bytes through an InputDecoder to get code page
 * 437 back.
 */
#include "platform/terminal/glyph_set.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/terminal/charset.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/screen_writer.h"

namespace {

using pc::Charset;
using pc::GlyphSet;

// finish() has to come last: it switches line drawing off if the last code left it on, so each
// returned string ends in the normal set.
std::string rendered(GlyphSet& glyphs, std::initializer_list<int> codes) {
  std::string out;
  for (int code : codes) glyphs.append(out, static_cast<std::uint8_t>(code));
  glyphs.finish(out);
  return out;
}

// The bytes outside escape sequences (Esc and the two bytes of "( 0" / "( B").
std::string textOf(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b') {
      // Together with the loop's own step this skips three bytes, which fits "\x1b(0" and "\x1b(B"
      // but no longer sequences.
      i += 2;
    } else {
      text += bytes[i];
    }
  }
  return text;
}

// A recognised setting beats the codeset, an unknown one such as "something" is ignored, and the
// locale's name counts when there is no codeset. "de_DE.utf8@euro" shows that the spelling without
// a hyphen and a trailing modifier are accepted.
TEST(Charset, TheLocalesCodesetAndTheSettingChooseTheSet) {
  struct Case {
    std::optional<std::string> codeset;
    std::string localeName;
    std::optional<std::string> setting;
    Charset charset;
  };
  const Case cases[] = {
      {"UTF-8", "en_US.UTF-8", std::nullopt, Charset::utf8},
      {"ANSI_X3.4-1968", "C", std::nullopt, Charset::ascii},
      {"ISO-8859-1", "de_DE", std::nullopt, Charset::ascii},
      {"IBM437", "en_US.IBM437", std::nullopt, Charset::cp437},
      {"CP437", "x", std::nullopt, Charset::cp437},
      {"UTF-8", "C.UTF-8", "cp437", Charset::cp437},
      {"ANSI_X3.4-1968", "C", "utf8", Charset::utf8},
      {"ANSI_X3.4-1968", "C", "UTF-8", Charset::utf8},
      {"ANSI_X3.4-1968", "C", "something", Charset::ascii},
      // A locale that is not installed: its name tells.
      {std::nullopt, "en_US.UTF-8", std::nullopt, Charset::utf8},
      {std::nullopt, "de_DE.utf8@euro", std::nullopt, Charset::utf8},
      {std::nullopt, "de_DE.ISO-8859-1", std::nullopt, Charset::ascii},
      {std::nullopt, "POSIX", std::nullopt, Charset::ascii},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::chooseCharset(c.codeset, c.localeName, c.setting), c.charset)
        << c.codeset.value_or("(none)") << " " << c.localeName << " "
        << c.setting.value_or("(none)");
  }
}

// The setting is removed first because it would override the locale. These variables belong to the
// whole process, so both are unset at the end to keep them from reaching later tests.
TEST(Charset, TheEnvironmentsLocaleDecides) {
  unsetenv("KORVANE_CHARSET");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(pc::environmentCharset(), Charset::ascii);
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(pc::environmentCharset(), Charset::utf8);
  setenv("KORVANE_CHARSET", "cp437", 1);
  EXPECT_EQ(pc::environmentCharset(), Charset::cp437);
  unsetenv("KORVANE_CHARSET");
  unsetenv("LC_ALL");
}

TEST(GlyphSet, NoCharsetEverSendsAControlByteAndSevenBitStaysSevenBit) {
  const pc::TerminfoEntry xterm = pc::loadTerminfo("xterm");
  for (Charset charset : {Charset::utf8, Charset::cp437, Charset::ascii}) {
    // The default-constructed entry stands for a terminal that lists no line drawing characters,
    // so the plain fallback is covered as well.
    for (const pc::TerminfoEntry& entry : {xterm, pc::TerminfoEntry{}}) {
      GlyphSet glyphs(charset, entry);
      for (int code = 0; code < 256; ++code) {
        const std::string text = textOf(rendered(glyphs, {code}));
        ASSERT_FALSE(text.empty()) << code;
        for (unsigned char byte : text) {
          EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << int(charset) << " code " << code;
          if (charset == Charset::ascii) {
            EXPECT_LT(byte, 0x80) << "code " << code;
          }
        }
        // Outside UTF-8 each code must yield exactly one byte, or the columns after it would
        // shift.
        if (charset != Charset::utf8) {
          EXPECT_EQ(text.size(), 1u) << "code " << code;
        }
      }
    }
  }
}

// 0x1A is a control byte when sent raw, so even the code page 437 set replaces the arrow with '>'.
// In DEC graphics the double corner 0xC9 and the single corner 0xDA both become 'l'. The set is
// switched only where it changes: "lqk" shares one switch, while 'A' needs the normal set back.
TEST(GlyphSet, EachSetDrawsAFrameItsOwnWay) {
  const pc::TerminfoEntry xterm = pc::loadTerminfo("xterm");
  const std::initializer_list<int> frame = {0xC9, 0xCD, 0xBB, 'A', 0xB0, 0x1A, 0xDA};
  GlyphSet utf8(Charset::utf8, xterm);
  EXPECT_EQ(rendered(utf8, frame), "╔═╗A░→┌");
  GlyphSet cp437(Charset::cp437, xterm);
  EXPECT_EQ(rendered(cp437, frame),
            "\xC9\xCD\xBB"
            "A\xB0>\xDA");
  // DEC special graphics where xterm's acsc lists them (it has no arrows), ASCII elsewhere.
  GlyphSet dec(Charset::ascii, xterm);
  EXPECT_EQ(rendered(dec, frame),
            "\x1b(0lqk\x1b(BA\x1b(0"
            "a\x1b(B>\x1b(0l\x1b(B");
  GlyphSet plain(Charset::ascii, pc::TerminfoEntry{});
  EXPECT_EQ(rendered(plain, frame), "+=+A#>+");
  // Characters without an ASCII form get a lookalike: é, £, π and ° become e, L, p and o, and the
  // no-break space 0xFF a plain space.
  EXPECT_EQ(rendered(plain, {0x82, 0x9C, 0xE3, 0xF8, 0xFF}), "eLpo ");
}

TEST(GlyphSet, AFrameOfTheScreenWriterEndsWithTheLineDrawingSetOff) {
  pc::ScreenWriter writer(pc::ColourMode::sixteen,
                          GlyphSet(Charset::ascii, pc::loadTerminfo("xterm")));
  writer.resize(80, 25);
  pc::ScreenFrame frame;
  frame.rows = 25;
  // The high byte 0x07 is the attribute and the low byte 0xC4 the horizontal line, which DEC
  // graphics writes as 'q'.
  frame.cells.assign(25 * 80, 0x07C4);  // a screen of lines
  const std::string out = writer.render(frame);
  EXPECT_NE(out.find("\x1b(0q"), std::string::npos);
  // Searching from the last switch-on proves that a switch-off follows it. Without one, later
  // output to the terminal would appear as line drawing characters.
  const std::size_t lastOn = out.rfind("\x1b(0");
  ASSERT_NE(lastOn, std::string::npos);
  EXPECT_NE(out.find("\x1b(B", lastOn), std::string::npos);
  for (unsigned char byte : out) EXPECT_LT(byte, 0x80);
}

TEST(InputDecoder, TypedCharactersAreReadInTheTerminalsCharacterSet) {
  struct Case {
    Charset charset;
    std::string bytes;
    std::string key;
  };
  const Case cases[] = {
      {Charset::utf8, "\xc3\xa9", "\x82"},  // é
      {Charset::cp437, "\x82", "\x82"},
      {Charset::cp437, "\xc9", "\xc9"},  // ╔ in code page 437, not É
      {Charset::ascii, "\xe9", "\x82"},  // Latin-1 é
      {Charset::ascii, "\xc3\xa9", ""},  // Ã and ©: not in code page 437, not UTF-8
  };
  for (const Case& c : cases) {
    pc::InputDecoder decoder;
    decoder.setCharset(c.charset);
    decoder.feed(c.bytes, 0);
    // Lets time pass so that a byte held back as a possible start of a longer character is settled
    // before take().
    decoder.advance(1);
    std::string keys;
    for (const pc::InputEvent& event : decoder.take()) keys += event.keyString;
    EXPECT_EQ(keys, c.key) << int(c.charset) << " " << c.bytes;
  }
}

}  // namespace
