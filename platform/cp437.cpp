/*
 * Translates between code page 437 and Unicode from one table of 256 UTF-8 glyphs. Output looks a
 * byte up directly. Typed characters go the other way through an index of the upper 128 codes,
 * which is derived from the same table, so that the two directions agree.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/utf8.h"

namespace pc {

namespace {

// clang-format off
constexpr std::array<std::string_view, 256> glyphs = {
  " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
  "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
  " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
  "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
  "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
  "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
  "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
  "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
  "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
  "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
  "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
  "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
  "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
  "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
  "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
  "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
};
// clang-format on

// (code point, code) for the upper half, sorted by code point.
using UpperEntry = std::pair<char32_t, std::uint8_t>;

std::array<UpperEntry, 128> buildUpperIndex() {
  std::array<UpperEntry, 128> index{};
  for (int code = 0x80; code <= 0xFF; ++code) {
    const Utf8Read read = decodeUtf8(glyphs[static_cast<std::size_t>(code)]);
    // Code 0x82 is é, so slot 2 first holds the pair (U+00E9, 0x82).
    index[static_cast<std::size_t>(code - 0x80)] = {read.codePoint,
                                                    static_cast<std::uint8_t>(code)};
  }
  // Pairs compare by code point first, which gives the order that the binary search relies on.
  std::sort(index.begin(), index.end());
  return index;
}

}  // namespace

std::string_view cp437Glyph(std::uint8_t code) {
  return glyphs[code];
}

std::string utf8FromCp437(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  // The cast matters where char is signed: byte 0xC4 would otherwise be a negative index. One byte
  // may grow to three, as this one does for ─, so the reserved size is only a starting point.
  for (const char byte : bytes) text += glyphs[static_cast<std::uint8_t>(byte)];
  return text;
}

int cp437UpperFromUnicode(char32_t codePoint) {
  // Built at the first call and then kept for the rest of the run.
  static const std::array<UpperEntry, 128> index = buildUpperIndex();
  // Code 0 sorts before every upper code, so the search lands on the pair with this code point if
  // there is one.
  const auto found = std::lower_bound(index.begin(), index.end(), UpperEntry{codePoint, 0});
  // 'A' lands on the first pair, U+00A0, which differs, and ♥ lies beyond the last pair, U+25A0;
  // both give -1.
  if (found == index.end() || found->first != codePoint) return -1;
  return found->second;
}

}  // namespace pc
