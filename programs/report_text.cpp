/*
 * Converts code page 437 text for reports: utf8FromCp437 replaces each byte by its glyph, and
 * jsonString quotes and escapes that result.
 */
#include "programs/report_text.h"

#include <cstdio>

#include "platform/terminal/cp437.h"

namespace pc {

std::string utf8FromCp437(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) utf8 += cp437Glyph(static_cast<std::uint8_t>(c));
  return utf8;
}

std::string jsonString(std::string_view cp437Text) {
  std::string json = "\"";
  // The loop sees UTF-8 bytes. Those of a multi-byte character are 0x80 or above, so they pass
  // unchanged.
  for (const char c : utf8FromCp437(cp437Text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace pc
