#pragma once
// Lines of the frame's boxes in code page 437.

#include <string>

namespace kv::glyph {

inline constexpr char topLeft = '\xDA', topRight = '\xBF', bottomLeft = '\xC0',
                      bottomRight = '\xD9', line = '\xC4', side = '\xB3';
inline constexpr char doubleTopLeft = '\xC9', doubleTopRight = '\xBB', doubleBottomLeft = '\xC8',
                      doubleBottomRight = '\xBC', doubleLine = '\xCD', doubleSide = '\xBA';
inline constexpr char fullBlock = '\xDB', upperHalf = '\xDF';

// One line of a box: `left`, `count` times `fill`, `right`.
inline std::string boxLine(char left, int count, char fill, char right) {
  return left + std::string(static_cast<std::size_t>(count), fill) + right;
}

}  // namespace kv::glyph
