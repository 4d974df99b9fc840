/*
 * Splits a PC attribute byte into a CellStyle and writes the difference between two such styles as
 * a single SGR sequence. Both steps need the same colour mode: renderAttribute() has already
 * lowered bright foregrounds to 0-7 with bold for eight colours, and colourParameter() does not do
 * it again.
 */
#include "platform/terminal/cell_style.h"

#include <array>

namespace pc {

namespace {

struct Rgb {
  int red, green, blue;
};

// The VGA text-mode palette.
constexpr std::array<Rgb, 16> vgaPalette = {{{0x00, 0x00, 0x00},
                                             {0x00, 0x00, 0xAA},
                                             {0x00, 0xAA, 0x00},
                                             {0x00, 0xAA, 0xAA},
                                             {0xAA, 0x00, 0x00},
                                             {0xAA, 0x00, 0xAA},
                                             {0xAA, 0x55, 0x00},
                                             {0xAA, 0xAA, 0xAA},
                                             {0x55, 0x55, 0x55},
                                             {0x55, 0x55, 0xFF},
                                             {0x55, 0xFF, 0x55},
                                             {0x55, 0xFF, 0xFF},
                                             {0xFF, 0x55, 0x55},
                                             {0xFF, 0x55, 0xFF},
                                             {0xFF, 0xFF, 0x55},
                                             {0xFF, 0xFF, 0xFF}}};

// The PC orders colour bits blue, green, red; SGR orders them red, green, blue.
int sgrColourIndex(int pcColour) {
  // Bit 1 (green) stays while bits 0 and 2 change places: PC blue 1 becomes 4, PC red 4 becomes 1
  // and PC cyan 3 becomes 6.
  return (pcColour & 2) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2);
}

RenderedAttribute renderMonochrome(std::uint8_t attribute) {
  const int foreground = attribute & 7;
  const int background = (attribute >> 4) & 7;
  RenderedAttribute rendered;
  // Tested before the flags are set, so 0x08 and 0x80, whose colours are both 0, come out hidden
  // without bold or blink.
  if (foreground == 0 && background == 0) {
    rendered.hidden = true;
    return rendered;
  }
  rendered.style.bold = (attribute & 8) != 0;
  rendered.style.blink = (attribute & 0x80) != 0;
  // 0x70 is reverse and 0x78 is reverse with bold; a pair such as 0x17 matches neither branch and
  // stays normal.
  if (foreground == 0 && background == 7) {
    rendered.style.reverse = true;
  } else if (foreground == 1) {
    rendered.style.underline = true;
  }
  return rendered;
}

void appendParameter(std::string& parameters, const std::string& parameter) {
  if (!parameters.empty()) parameters += ';';
  parameters += parameter;
}

std::string colourParameter(int colour, bool background, ColourMode mode) {
  // Has to come first: -1 has no palette entry and no place in the sums below.
  if (colour < 0) return background ? "49" : "39";
  if (mode == ColourMode::truecolor) {
    const Rgb rgb = vgaPalette[static_cast<std::size_t>(colour)];
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb.red) + ';' +
           std::to_string(rgb.green) + ';' + std::to_string(rgb.blue);
  }
  // Foreground 12 is 90 plus index 1, so 91; background 1 is 30 + 10 plus index 4, so 44.
  const int base = (colour >= 8 ? 90 : 30) + (background ? 10 : 0);
  return std::to_string(base + sgrColourIndex(colour & 7));
}

void appendFlag(std::string& parameters, bool was, bool is, const char* on, const char* off) {
  if (was != is) appendParameter(parameters, is ? on : off);
}

}  // namespace

RenderedAttribute renderAttribute(std::uint8_t attribute, ColourMode mode) {
  if (mode == ColourMode::monochrome) return renderMonochrome(attribute);
  RenderedAttribute rendered;
  rendered.style.foreground = attribute & 15;
  rendered.style.background = (attribute >> 4) & 7;
  rendered.style.blink = (attribute & 0x80) != 0;
  // 0x1E becomes foreground 6 with bold on background 1. The background has only three bits, so it
  // is already within 0-7.
  if (mode == ColourMode::eight && rendered.style.foreground >= 8) {
    rendered.style.foreground -= 8;
    rendered.style.bold = true;
  }
  return rendered;
}

void appendStyleChange(std::string& out, const std::optional<CellStyle>& from, const CellStyle& to,
                       ColourMode mode) {
  if (from && *from == to) return;
  std::string parameters;
  const CellStyle was = from.value_or(CellStyle{});
  // After the reset the terminal matches a default CellStyle, so comparing with one adds just what
  // `to` sets. For 0x07 in sixteen colours the parameters are "0;37;40".
  if (!from) parameters = "0";
  // 22 also ends faint, which nothing here uses.
  appendFlag(parameters, was.bold, to.bold, "1", "22");
  appendFlag(parameters, was.underline, to.underline, "4", "24");
  appendFlag(parameters, was.blink, to.blink, "5", "25");
  appendFlag(parameters, was.reverse, to.reverse, "7", "27");
  // Compared as PC colour numbers, so a colour that stays the same is not sent again when only a
  // flag changes.
  if (was.foreground != to.foreground)
    appendParameter(parameters, colourParameter(to.foreground, false, mode));
  if (was.background != to.background)
    appendParameter(parameters, colourParameter(to.background, true, mode));
  out += "\x1b[";
  out += parameters;
  out += 'm';
}

}  // namespace pc
