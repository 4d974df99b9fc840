#include "platform/terminal/glyph_set.h"

#include <string_view>

#include "platform/cp437.h"

namespace pc {

namespace {

// ASCII stand-ins of the codes 0x00-0x1F, then 0x80-0xFF; 0x7F (a house) is '^'.
// clang-format off
constexpr std::string_view lowStandIns =
    " oOv***o#o#MFdd*><|!PS_|^v><L-^v";
constexpr std::string_view highStandIns =
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>"
    "###|++++++|+++++" "++++-++++++++=++" "+++++++++++#_[]\""
    "aBGpSsutFOWd8fen" "=+><()/~o..vn2# ";
// DEC special graphics characters (acsc's VT100 side) of the codes 0x00-0x1F, then 0x80-0xFF.
constexpr std::string_view lowLineDrawing =
    "    `  ~        +,      -.+,  -.";
constexpr std::string_view highLineDrawing =
    "                " "            }   " "                "
    "aaaxuuukkuxkjjjk" "mvwtqnttmlvwtqnv" "vwwmmllnnjl0    "
    "   {            " " gzy    f~~     ";
// clang-format on

}  // namespace

char GlyphSet::asciiStandIn(std::uint8_t code) {
  if (code < 0x20) return lowStandIns[code];
  if (code == 0x7F) return '^';
  if (code < 0x80) return static_cast<char>(code);
  return highStandIns[code - 0x80];
}

char GlyphSet::lineDrawingCharacter(std::uint8_t code) {
  char c = ' ';
  if (code < 0x20) c = lowLineDrawing[code];
  if (code >= 0x80) c = highLineDrawing[code - 0x80];
  // A space in the tables means there is no such character: 0xC4 gives 'q', 0x41 gives 0.
  return c == ' ' ? '\0' : c;
}

GlyphSet::GlyphSet(Charset charset, const TerminfoEntry& terminfo)
    : charset_(charset),
      lineDrawingOn_(terminfo.lineDrawingOn),
      lineDrawingOff_(terminfo.lineDrawingOff) {
  // Without both switch strings the table stays zero, so append() never leaves the normal set.
  if (lineDrawingOn_.empty() || lineDrawingOff_.empty()) return;
  const std::string& pairs = terminfo.lineDrawingPairs;
  // An odd last character has no partner and is skipped; if a DEC character is listed twice, the
  // later usable pair wins.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto dec = static_cast<unsigned char>(pairs[i]);
    const auto shown = static_cast<unsigned char>(pairs[i + 1]);
    // Only printable 7-bit characters: the set is switched, not the byte range.
    if (dec < 0x80 && shown > 0x20 && shown < 0x7F) lineDrawing_[dec] = static_cast<char>(shown);
  }
}

void GlyphSet::append(std::string& out, std::uint8_t code) {
  if (charset_ == Charset::utf8) {
    out += cp437Glyph(code);
    return;
  }
  if (charset_ == Charset::cp437) {
    out += code < 0x20 || code == 0x7F ? asciiStandIn(code) : static_cast<char>(code);
    return;
  }
  const char dec = lineDrawingCharacter(code);
  const char shown = dec != 0 ? lineDrawing_[static_cast<unsigned char>(dec)] : '\0';
  if (shown != 0) {
    if (!inLineDrawing_) out += lineDrawingOn_;
    inLineDrawing_ = true;
    out += shown;
    return;
  }
  finish(out);
  out += asciiStandIn(code);
}

void GlyphSet::finish(std::string& out) {
  if (inLineDrawing_) out += lineDrawingOff_;
  inLineDrawing_ = false;
}

}  // namespace pc
