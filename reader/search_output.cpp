#include "reader/search_output.h"

#include "platform/cp437.h"
#include "platform/json_text.h"
#include "platform/shown_name.h"
#include "platform/utf8.h"

namespace kv {

namespace {

bool printableAscii(unsigned char c) {
  return c >= 0x20 && c < 0x7F;
}

}  // namespace

std::optional<std::string> searchTextToCp437(std::string_view text, bool utf8Locale) {
  std::string cp437;
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (printableAscii(c)) {
      cp437 += static_cast<char>(c);
      text.remove_prefix(1);
      continue;
    }
    if (!utf8Locale) return std::nullopt;
    const pc::Utf8Read read = pc::decodeUtf8(text);
    if (read.status != pc::Utf8Read::character) return std::nullopt;
    const int code = pc::cp437UpperFromUnicode(read.codePoint);
    if (code < 0) return std::nullopt;
    cp437 += static_cast<char>(code);
    text.remove_prefix(read.length);
  }
  return cp437;
}

std::string shownText(std::string_view cp437, bool utf8Locale) {
  if (utf8Locale) return pc::utf8FromCp437(cp437);
  std::string text(cp437);
  for (char& c : text) {
    if (!printableAscii(static_cast<unsigned char>(c))) c = '?';
  }
  return text;
}

std::string hitLine(const CatalogHit& hit, bool utf8Locale) {
  return shownText(pc::shownName(hit.fileName), utf8Locale) + ":" + std::to_string(hit.lineNumber) +
         ":" + shownText(hit.line, utf8Locale) + "\n";
}

std::string hitJson(const CatalogHit& hit) {
  return "{\"entry\": " + pc::jsonString(hit.description) +
         ", \"file\": " + pc::jsonString(pc::shownName(hit.fileName)) +
         ", \"line\": " + std::to_string(hit.lineNumber) +
         ", \"text\": " + pc::jsonString(hit.line) + "}\n";
}

}  // namespace kv
