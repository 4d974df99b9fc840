/*
 * Checks how a PC attribute byte becomes terminal output in two steps: pc::renderAttribute() makes
 * a style for a colour mode, and pc::appendStyleChange() writes the SGR sequence that leads to it
 * from the previous style. The first two tests start without a previous style and expect a full
 * sequence; the last goes from one style to another and expects just the difference.
 */
#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

namespace {

using pc::ColourMode;

// With std::nullopt as the previous style the output may rely on nothing set before, so the
// expected strings begin with the reset parameter 0. The hidden flag is dropped here and has to be
// checked separately.
std::string sgrFromScratch(int attribute, ColourMode mode) {
  std::string out;
  pc::appendStyleChange(out, std::nullopt,
                        pc::renderAttribute(static_cast<std::uint8_t>(attribute), mode).style,
                        mode);
  return out;
}

// The low four bits are the foreground and the next three the background. PC colours have blue in
// bit 0 and red in bit 2, SGR the other way round: 0x4E is foreground 14 = 8 + 6, where 6 becomes
// 3 and gives 93, on background 4, which becomes 1 and gives 41.
TEST(CellStyle, ColourAttributesBecomeSgrWithRedAndBlueSwapped) {
  const struct {
    // An int, because std::hex has no effect on a std::uint8_t, which a stream prints as a
    // character.
    int attribute;
    ColourMode mode;
    const char* sgr;
  } cases[] = {
      {0x07, ColourMode::sixteen, "\x1b[0;37;40m"},
      {0x01, ColourMode::sixteen, "\x1b[0;34;40m"},    // PC blue
      {0x04, ColourMode::sixteen, "\x1b[0;31;40m"},    // PC red
      {0x06, ColourMode::sixteen, "\x1b[0;33;40m"},    // PC brown
      {0x03, ColourMode::sixteen, "\x1b[0;36;40m"},    // PC cyan
      {0x1F, ColourMode::sixteen, "\x1b[0;97;44m"},    // bright white on blue
      {0x4E, ColourMode::sixteen, "\x1b[0;93;41m"},    // yellow on red
      {0x08, ColourMode::sixteen, "\x1b[0;90;40m"},    // dark grey
      {0x69, ColourMode::sixteen, "\x1b[0;94;43m"},    // light blue on brown
      {0x87, ColourMode::sixteen, "\x1b[0;5;37;40m"},  // blink
      {0x1F, ColourMode::eight, "\x1b[0;1;37;44m"},    // bright as bold on 8 colours
      {0x0C, ColourMode::eight, "\x1b[0;1;31;40m"},
      {0x17, ColourMode::eight, "\x1b[0;37;44m"},
      {0x1E, ColourMode::truecolor, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
      {0x06, ColourMode::truecolor, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
      {0x78, ColourMode::truecolor, "\x1b[0;38;2;85;85;85;48;2;170;170;170m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sgrFromScratch(c.attribute, c.mode), c.sgr) << std::hex << c.attribute;
  }
}

// Invisible attributes produce the same SGR as normal text, so only the hidden flag tells 0x00
// from 0x07.
TEST(CellStyle, MonochromeFollowsModeSevenRules) {
  const struct {
    int attribute;
    const char* sgr;
    bool hidden;
  } cases[] = {
      {0x07, "\x1b[0m", false},      // normal
      {0x0F, "\x1b[0;1m", false},    // intense
      {0x01, "\x1b[0;4m", false},    // underline
      {0x09, "\x1b[0;1;4m", false},  // intense underline
      {0x70, "\x1b[0;7m", false},    // reverse
      {0xF0, "\x1b[0;5;7m", false},  // blinking reverse
      {0x87, "\x1b[0;5m", false},    // blinking
      {0x1F, "\x1b[0;1m", false},    // colours mean nothing: intense
      {0x00, "\x1b[0m", true},       // invisible
      {0x08, "\x1b[0m", true},
  };
  for (const auto& c : cases) {
    const pc::RenderedAttribute rendered =
        pc::renderAttribute(static_cast<std::uint8_t>(c.attribute), ColourMode::monochrome);
    EXPECT_EQ(rendered.hidden, c.hidden) << std::hex << c.attribute;
    EXPECT_EQ(sgrFromScratch(c.attribute, ColourMode::monochrome), c.sgr)
        << std::hex << c.attribute;
  }
}

// Equal styles append nothing at all, not even an empty sequence. Attributes are switched off by
// their own codes instead of a reset: from 0x01 to 0x70 in monochrome, 24 ends the underline and 7
// starts reverse. With eight colours brightness is bold, so 0x0F to 0x07 needs just 22.
TEST(CellStyle, ChangesNameOnlyWhatDiffers) {
  const auto style = [](int attribute, ColourMode mode) {
    return pc::renderAttribute(static_cast<std::uint8_t>(attribute), mode).style;
  };
  const struct {
    int from, to;
    ColourMode mode;
    const char* sgr;
  } cases[] = {
      {0x1F, 0x1F, ColourMode::sixteen, ""},
      {0x1F, 0x1E, ColourMode::sixteen, "\x1b[93m"},
      {0x1F, 0x4F, ColourMode::sixteen, "\x1b[41m"},
      {0x07, 0x87, ColourMode::sixteen, "\x1b[5m"},
      {0x87, 0x07, ColourMode::sixteen, "\x1b[25m"},
      {0x0F, 0x07, ColourMode::eight, "\x1b[22m"},
      {0x07, 0x0E, ColourMode::eight, "\x1b[1;33m"},
      {0x01, 0x70, ColourMode::monochrome, "\x1b[24;7m"},
      {0x0E, 0x0F, ColourMode::truecolor, "\x1b[38;2;255;255;255m"},
  };
  for (const auto& c : cases) {
    std::string out;
    pc::appendStyleChange(out, style(c.from, c.mode), style(c.to, c.mode), c.mode);
    EXPECT_EQ(out, c.sgr) << std::hex << c.from << " -> " << c.to;
  }
}

}  // namespace
