/*
 * Decodes one character: the lead byte sets the length, first bits and smallest allowed value, and
 * each continuation byte adds six bits.
 */
#include "platform/utf8.h"

namespace pc {

Utf8Read decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes.empty() ? 0 : bytes[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    // ASCII bytes and empty input end here too, with length 1.
    return {Utf8Read::invalid, 0, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Read::incomplete, 0, i};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {Utf8Read::invalid, 0, 1};
    // E2 82 AC goes 0x02, 0x82, 0x20AC.
    value = (value << 6) | (next & 0x3Fu);
    // Reject overlong and out-of-range prefixes as soon as the second byte shows them.
    if (i == 1 && length == 3 && value < 0x20) return {Utf8Read::invalid, 0, 1};
    // Twelve bits are still to come: 0x10 stands for 0x10000 and 0x10F for 0x10F000 to 0x10FFFF.
    if (i == 1 && length == 4 && (value < 0x10 || value > 0x10F)) return {Utf8Read::invalid, 0, 1};
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {Utf8Read::invalid, 0, 1};
  }
  return {Utf8Read::character, value, length};
}

}  // namespace pc
