/*
 * Wraps the text in quotes and puts a backslash before each quote or backslash as the bytes are
 * converted.
 */
#include "platform/json_text.h"

#include <cstdint>

#include "platform/cp437.h"

namespace pc {

std::string jsonString(std::string_view cp437) {
  std::string json = "\"";
  for (const char byte : cp437) {
    if (byte == '"' || byte == '\\') json += '\\';
    json += cp437Glyph(static_cast<std::uint8_t>(byte));
  }
  return json + "\"";
}

}  // namespace pc
