/*
 * Checks in one table how pc::chooseColourMode() picks a colour mode from four optional settings,
 * passed in as a plain struct so that the process environment is not touched.
 */
#include "platform/terminal/colour_mode.h"

#include <gtest/gtest.h>

namespace {

using pc::ColourMode;

// The rows fix the precedence: a recognised korvaneColor, then a non-empty noColor, then
// colorTerm, then term. So "16" with noColor "1" on a vt100 still gives sixteen, while "1" beats
// "truecolor" in colorTerm. Unknown values are passed over, not treated as errors: "bogus" and
// "yes" both leave the decision to xterm, which gives sixteen. Case does not matter for "24BIT",
// and with nothing set the result is monochrome.
TEST(ColourMode, ChosenFromTheEnvironment) {
  using E = pc::ColourEnvironment;
  const std::nullopt_t unset = std::nullopt;
  const struct {
    E environment;
    ColourMode mode;
  } cases[] = {
      {E{unset, unset, unset, "xterm"}, ColourMode::sixteen},
      {E{unset, unset, unset, "xterm-256color"}, ColourMode::sixteen},
      {E{unset, unset, unset, "screen"}, ColourMode::sixteen},
      {E{unset, unset, unset, "tmux-256color"}, ColourMode::sixteen},
      {E{unset, unset, unset, "linux"}, ColourMode::eight},
      {E{unset, unset, unset, "ansi"}, ColourMode::eight},
      {E{unset, unset, unset, "vt100"}, ColourMode::monochrome},
      {E{unset, unset, unset, "dumb"}, ColourMode::monochrome},
      {E{unset, unset, unset, unset}, ColourMode::monochrome},
      {E{unset, unset, "truecolor", "xterm-256color"}, ColourMode::truecolor},
      {E{unset, unset, "24bit", "xterm"}, ColourMode::truecolor},
      {E{unset, unset, "yes", "xterm"}, ColourMode::sixteen},
      {E{unset, "1", "truecolor", "xterm"}, ColourMode::monochrome},
      {E{unset, "", unset, "xterm"}, ColourMode::sixteen},  // an empty NO_COLOR does not count
      {E{"truecolor", unset, unset, "xterm"}, ColourMode::truecolor},
      {E{"24BIT", unset, unset, "linux"}, ColourMode::truecolor},
      {E{"8", unset, "truecolor", "xterm"}, ColourMode::eight},
      {E{"16", "1", unset, "vt100"}, ColourMode::sixteen},  // the suite's own setting wins
      {E{"mono", unset, unset, "xterm"}, ColourMode::monochrome},
      {E{"bogus", unset, unset, "xterm"}, ColourMode::sixteen},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc::chooseColourMode(c.environment), c.mode)
        << c.environment.korvaneColor.value_or("-") << " " << c.environment.noColor.value_or("-")
        << " " << c.environment.colorTerm.value_or("-") << " " << c.environment.term.value_or("-");
  }
}

}  // namespace
