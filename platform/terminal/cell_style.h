#pragma once
// A PC attribute as the terminal shows it, and the SGR sequence that changes one style into
// another.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/colour_mode.h"

namespace pc {

struct CellStyle {
  int foreground = -1;  // PC colour number 0-15, or -1 for the terminal's own colour
  int background = -1;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

struct RenderedAttribute {
  CellStyle style;
  bool hidden = false;  // the glyph is shown as a blank (mode 7's invisible attribute)
};

// Colour modes: bits 0-3 the foreground, bits 4-6 the background, bit 7 blink. Monochrome: mode 7
// rules — foreground and background 0 invisible, foreground 0 on 7 reverse, foreground 1
// underlined, bit 3 intense (bold), bit 7 blink, anything else normal.
RenderedAttribute renderAttribute(std::uint8_t attribute, ColourMode mode);

// Appends the SGR sequence that turns `from` into `to` (nothing when they are equal). An unknown
// `from` resets everything first.
void appendStyleChange(std::string& out, const std::optional<CellStyle>& from, const CellStyle& to,
                       ColourMode mode);

}  // namespace pc
