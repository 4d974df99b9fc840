#pragma once
// The catalog search's text for scripts: the search text taken from the locale's character set
// into code page 437, and each hit written as "FILE:N:LINE" in the locale's character set or as
// one line of JSON. Code page 437 text goes out as the screen shows it, glyph for glyph: as UTF-8
// in a UTF-8 locale (JSON is always UTF-8); in any other locale its printable ASCII stays and
// every other code becomes "?". No control byte reaches the output.

#include <optional>
#include <string>
#include <string_view>

#include "platform/output_blocks.h"
#include "reader/catalog_search.h"

namespace kv {

// The text in code page 437, or nothing when a character has no code page 437 form (or, outside
// a UTF-8 locale, is not printable ASCII). Control characters are refused too.
std::optional<std::string> searchTextToCp437(std::string_view text, bool utf8Locale);

std::string shownText(std::string_view cp437, bool utf8Locale);

// Writes hits straight into the output's buffer: runs of printable ASCII are copied as they
// stand, every other byte goes through a table, and the line number is counted in place. What
// belongs to an entry (its file name, in JSON its description too) is formed once per entry.
class HitWriter {
 public:
  enum class Form { text, json };
  HitWriter(pc::OutputBlocks& out, Form form, bool utf8Locale);

  // One line, ended by the output.
  void hit(const CatalogHit& hit);

  // A group of hits under a name: a line with the name and then each hit's line, or in JSON one
  // line {"name": ..., "places": [hit, ...]}.
  void beginGroup(std::string_view name);
  void groupHit(const CatalogHit& hit);
  void endGroup();

 private:
  void entryPrefix(const CatalogHit& hit);
  void shown(std::string_view cp437);
  void json(std::string_view cp437);
  void number(std::uint64_t n);
  void hitBody(const CatalogHit& hit);

  pc::OutputBlocks& out_;
  Form form_;
  bool utf8_;
  std::string entryDescription_, entryFile_;  // of the prefix below, code page 437
  std::string prefix_;                        // "FILE:" or {"entry": ..., "file": ..., "line":
  bool prefixMade_ = false;
  bool firstInGroup_ = true;
};

}  // namespace kv
