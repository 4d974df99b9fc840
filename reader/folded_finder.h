#pragma once
// Tells whether a chunk of raw file bytes holds a needle as the search sees the chunk (line feeds
// dropped, carriage returns as blanks, letters folded to capitals) without building that text.
// It looks for the needle's least common byte in both of its raw forms, eight bytes at a time,
// and checks the rest of the needle around each hit.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

class FoldedFinder {
 public:
  // needle: already folded to capitals, at least one byte.
  explicit FoldedFinder(std::string needle);
  bool occursIn(std::string_view raw) const;

 private:
  bool matchesAround(std::string_view raw, std::size_t at) const;
  std::string needle_;
  std::size_t anchor_ = 0;                // index in needle_ of the byte searched for
  std::array<unsigned char, 2> forms_{};  // raw bytes that read as that byte
  std::size_t formCount_ = 0;
};

// Position from 1 of the first occurrence of needle in text at or after position `from`, or 0.
std::size_t findFrom(std::string_view text, std::string_view needle, std::size_t from);

}  // namespace kv
