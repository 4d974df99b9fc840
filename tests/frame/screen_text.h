#pragma once
// Reading the emulated screen back in the frame tests.

#include <string>

#include "platform/video_memory.h"

inline std::string textAt(const pc::VideoMemory& video, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(video.charAt(row, column + i));
  return text;
}

inline std::string repeated(int count, unsigned char glyph) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(glyph));
}
