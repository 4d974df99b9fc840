#pragma once
// Writes code page 437 screen bytes in the terminal's character set:
// - UTF-8: each code's glyph (cp437.h);
// - code page 437: the byte itself, except the codes below 0x20 and 0x7F, which a terminal takes
//   as control codes: those get a look-alike stand-in;
// - anything else, 7-bit output only: lines, frames, shades and a few symbols in the terminal's
//   line-drawing set (DEC special graphics, terminfo acsc/smacs/rmacs) where its entry lists
//   them, every other glyph as a readable ASCII stand-in.
// Never a control byte in any set.

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/charset.h"
#include "platform/terminal/terminfo.h"

namespace pc {

class GlyphSet {
 public:
  GlyphSet() = default;  // UTF-8
  GlyphSet(Charset charset, const TerminfoEntry& terminfo);

  Charset charset() const { return charset_; }
  // Appends the bytes of `code`, switching the line-drawing set on or off as it needs.
  void append(std::string& out, std::uint8_t code);
  // Appends what switches the line-drawing set off, if it is on: call at the end of a frame.
  void finish(std::string& out);

  // The 7-bit stand-in of `code` (itself for printable ASCII).
  static char asciiStandIn(std::uint8_t code);
  // The DEC special graphics character that draws `code`, or 0.
  static char lineDrawingCharacter(std::uint8_t code);

 private:
  Charset charset_ = Charset::utf8;
  std::string lineDrawingOn_;
  std::string lineDrawingOff_;
  std::array<char, 128> lineDrawing_{};  // DEC character -> the terminal's, 0 when not listed
  bool inLineDrawing_ = false;
};

}  // namespace pc
