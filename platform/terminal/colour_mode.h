#pragma once
// How the terminal shows the PC's attributes, chosen once from the environment at start.

#include <optional>
#include <string>

namespace pc {

enum class ColourMode {
  monochrome,  // no colours: mode 7 attributes as normal, intense, underline, reverse, invisible
  eight,       // SGR 30-37 / 40-47; bright foregrounds as bold
  sixteen,     // SGR 30-37, 90-97 / 40-47
  truecolor,   // the exact VGA palette as 24-bit colour
};

// The environment values the choice depends on (unset = nullopt).
struct ColourEnvironment {
  std::optional<std::string> korvaneColor;  // KORVANE_COLOR: truecolor|24bit, 16, 8, mono
  std::optional<std::string> noColor;       // NO_COLOR: any non-empty value means no colour
  std::optional<std::string> colorTerm;     // COLORTERM: truecolor|24bit
  std::optional<std::string> term;          // TERM
};

ColourEnvironment readColourEnvironment();

// KORVANE_COLOR wins when it names a mode. Otherwise: NO_COLOR, an unset, empty or "dumb" TERM
// and the colourless DEC terminals (TERM vt*) give monochrome; COLORTERM truecolor or 24bit gives
// 24-bit colour; the Linux console and other 8-colour consoles (linux, ansi, cons25, sun) give
// eight; everything else (xterm and its kin, screen, tmux, rxvt) gives sixteen.
ColourMode chooseColourMode(const ColourEnvironment& environment);

}  // namespace pc
