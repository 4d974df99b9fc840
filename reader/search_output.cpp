/*
 * Converts search text to code page 437 and writes hits as text lines or JSON objects. HitWriter
 * appends every piece to the shared output blocks: a prefix kept between hits, the line number,
 * then the line's bytes, with plain runs copied whole and other bytes spelled from a table. A
 * single hit is one output line. In JSON a group is one line too, built by beginGroup, groupHit
 * for each place and endGroup, in that order.
 */
#include "reader/search_output.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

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

// Gives nothing as soon as one character cannot be converted, so a caller never gets part of a
// text; an empty text gives an empty string. ASCII letters keep their case here.
std::optional<std::string> searchTextToCp437(std::string_view text, bool utf8Locale) {
  std::string cp437;
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (printableAscii(c)) {
      cp437 += static_cast<char>(c);
      text.remove_prefix(1);
      continue;
    }
    // Outside a UTF-8 locale the encoding of other bytes is not known, so only printable ASCII is
    // accepted.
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
  // One question mark stands for each byte, so the text keeps its length.
  for (char& c : text) {
    if (!printableAscii(static_cast<unsigned char>(c))) c = '?';
  }
  return text;
}

namespace {

// How each code page 437 byte is written: its glyph in UTF-8, "?" outside a UTF-8 locale, and in
// JSON its glyph with the quote and the backslash escaped.
struct Spelling {
  char bytes[4];
  std::uint8_t length;
};
using SpellingTable = std::array<Spelling, 256>;

SpellingTable makeSpellings(bool utf8, bool json) {
  SpellingTable table{};
  for (int code = 0; code < 256; ++code) {
    // JSON takes the glyph whatever the locale, since its text is written in UTF-8.
    std::string text = utf8 || json ? std::string(pc::cp437Glyph(static_cast<std::uint8_t>(code)))
                       : printableAscii(static_cast<unsigned char>(code))
                           ? std::string(1, static_cast<char>(code))
                           : std::string("?");
    if (json && (code == '"' || code == '\\')) text.insert(0, 1, '\\');
    Spelling& spelling = table[static_cast<std::size_t>(code)];
    // The glyphs take at most 3 bytes in UTF-8, and an escaped quote or backslash takes 2, so 4
    // bytes hold every spelling. No terminator is stored; length tells where it ends.
    text.copy(spelling.bytes, sizeof spelling.bytes);
    spelling.length = static_cast<std::uint8_t>(text.size());
  }
  return table;
}

const SpellingTable& spellings(bool utf8, bool json) {
  // All three tables are built on the first call and kept for the run, so later calls only choose
  // one.
  static const SpellingTable shownUtf8 = makeSpellings(true, false);
  static const SpellingTable shownAscii = makeSpellings(false, false);
  static const SpellingTable inJson = makeSpellings(true, true);
  return json ? inJson : utf8 ? shownUtf8 : shownAscii;
}

bool copiedAsItStands(unsigned char c, bool json) {
  return printableAscii(c) && !(json && (c == '"' || c == '\\'));
}

// The length of the run at the start of `bytes` that is copied as it stands, 16 bytes at a time
// (the compiler's vector extension: one SSE2 or NEON register).
std::size_t plainRun(std::string_view bytes, bool json) {
  using Block = unsigned char __attribute__((vector_size(16)));
  std::size_t i = 0;
  for (; i + sizeof(Block) <= bytes.size(); i += sizeof(Block)) {
    Block block;
    std::memcpy(&block, bytes.data() + i, sizeof block);
    // Each comparison sets all bits of a byte's lane where it holds, so a nonzero lane marks a
    // byte that needs a spelling.
    auto other = (block < 0x20) | (block > 0x7E);
    if (json) other |= (block == '"') | (block == '\\');
    std::uint64_t lanes[2];
    std::memcpy(lanes, &other, sizeof lanes);
    // The block is only known to hold such a byte; the loop below finds which one. With a quote at
    // index 18 in JSON, one block passes, two bytes are checked singly and the result is 18.
    if ((lanes[0] | lanes[1]) != 0) break;
  }
  while (i < bytes.size() && copiedAsItStands(static_cast<unsigned char>(bytes[i]), json)) ++i;
  return i;
}

}  // namespace

HitWriter::HitWriter(pc::OutputBlocks& out, Form form, bool utf8Locale)
    : out_(out), form_(form), utf8_(utf8Locale) {}

void HitWriter::shown(std::string_view cp437) {
  const bool json = form_ == Form::json;
  const SpellingTable& table = spellings(utf8_, json);
  while (!cp437.empty()) {
    // A run may be empty, but then the first byte needs a spelling and the inner loop takes it, so
    // each pass moves on.
    const std::size_t run = plainRun(cp437, json);
    out_.append(cp437.substr(0, run));
    cp437.remove_prefix(run);
    for (; !cp437.empty() && !copiedAsItStands(static_cast<unsigned char>(cp437[0]), json);
         cp437.remove_prefix(1)) {
      const Spelling& spelling = table[static_cast<unsigned char>(cp437[0])];
      // Copying all 4 bytes keeps the size fixed; only the spelling's length is then counted, so
      // the next write covers the rest. Room must be asked for the full 4.
      std::memcpy(out_.room(sizeof spelling.bytes), spelling.bytes, sizeof spelling.bytes);
      out_.advance(spelling.length);
    }
  }
}

void HitWriter::json(std::string_view cp437) {
  out_.append('"');
  // The escaping follows form_, so this gives a proper JSON string only when the writer's form is
  // JSON.
  shown(cp437);
  out_.append('"');
}

void HitWriter::number(std::uint64_t n) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits, so to_chars cannot run out of
  // room.
  constexpr std::size_t digits = 20;
  char* at = out_.room(digits);
  out_.advance(static_cast<std::size_t>(std::to_chars(at, at + digits, n).ptr - at));
}

void HitWriter::entryPrefix(const CatalogHit& hit) {
  // The prefix is rebuilt only when something it contains changes. The text form holds just the
  // file name, so a new description alone matters only in JSON.
  if (!prefixMade_ || hit.fileName != entryFile_ ||
      (form_ == Form::json && hit.description != entryDescription_)) {
    entryFile_ = hit.fileName;
    entryDescription_ = hit.description;
    prefix_ = form_ == Form::json
                  ? "{\"entry\": " + pc::jsonString(hit.description) +
                        ", \"file\": " + pc::jsonString(pc::shownName(hit.fileName)) +
                        ", \"line\": "
                  : shownText(pc::shownName(hit.fileName), utf8_) + ":";
    prefixMade_ = true;
  }
  out_.append(prefix_);
}

void HitWriter::hitBody(const CatalogHit& hit) {
  entryPrefix(hit);
  number(hit.lineNumber);
  if (form_ == Form::json) {
    out_.append(", \"text\": ");
    json(hit.line);
    out_.append('}');
  } else {
    out_.append(':');
    shown(hit.line);
  }
}

void HitWriter::hit(const CatalogHit& hit) {
  hitBody(hit);
  out_.endLine();
}

void HitWriter::beginGroup(std::string_view name) {
  // Reset for each group, so that groupHit writes a comma before every place but the first.
  firstInGroup_ = true;
  if (form_ == Form::json) {
    out_.append("{\"name\": ");
    json(name);
    out_.append(", \"places\": [");
  } else {
    shown(name);
    out_.endLine();
  }
}

void HitWriter::groupHit(const CatalogHit& hit) {
  // In text each place is a full line of its own under the name, which leaves endGroup nothing to
  // close.
  if (form_ == Form::text) return this->hit(hit);
  if (!firstInGroup_) out_.append(", ");
  firstInGroup_ = false;
  hitBody(hit);
}

void HitWriter::endGroup() {
  if (form_ != Form::json) return;
  out_.append("]}");
  out_.endLine();
}

}  // namespace kv
