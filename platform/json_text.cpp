#include "platform/json_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace pc {

std::string jsonString(std::string_view cp437) {
  std::string json = "\"";
  for (const char byte : cp437) {
    const auto code = static_cast<std::uint8_t>(byte);
    switch (byte) {
      case '"':
        json += "\\\"";
        continue;
      case '\\':
        json += "\\\\";
        continue;
      case '\n':
        json += "\\n";
        continue;
      case '\r':
        json += "\\r";
        continue;
      case '\t':
        json += "\\t";
        continue;
      default:
        break;
    }
    if (code < 0x20 || code == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      json += escaped;
    } else if (code < 0x80) {
      json += byte;
    } else {
      json += cp437Glyph(code);
    }
  }
  return json + "\"";
}

}  // namespace pc
