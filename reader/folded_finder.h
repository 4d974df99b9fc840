#pragma once
// Tells whether a chunk of raw file bytes holds a needle as the search sees the chunk (line ends
// handled as on the screen, reader/line_ends.h, letters folded to capitals) without building that
// text. It looks, eight bytes at a time, for a raw form of the needle's least common byte with a
// raw form of its neighbour in the needle beside it (or a dropped line-end byte, which hides the
// neighbour), and checks the whole needle around each such place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reader/line_ends.h"

namespace kv {

class FoldedFinder {
 public:
  // needle: already folded to capitals. A needle of fewer than two bytes is not looked for: the
  // answer is always true, leaving the decision to the exact test on the folded text.
  explicit FoldedFinder(std::string needle, const LineEnds& ends = crLfEnds);
  bool occursIn(std::string_view raw) const;

 private:
  // The raw forms of one needle byte, each repeated in every byte of a word.
  struct Forms {
    std::uint64_t first = 0, second = 0;
  };
  bool matchesAround(std::string_view raw, std::size_t at) const;
  bool candidateAt(std::string_view raw, std::size_t at) const;
  std::array<unsigned char, 256> readAs_;  // what a raw byte reads as (the dropped one: itself)
  char dropped_;
  std::string needle_;
  bool looked_ = false;         // false: answer true without looking
  bool possible_ = true;        // every needle byte can come from some raw byte
  std::size_t anchor_ = 0;      // index in needle_ of the byte looked for
  bool neighbourAfter_ = true;  // the neighbour checked is the byte after the anchor
  Forms anchorForms_, neighbourForms_;
};

// Position from 1 of the first occurrence of needle in text at or after position `from`, or 0.
std::size_t findFrom(std::string_view text, std::string_view needle, std::size_t from);

}  // namespace kv
