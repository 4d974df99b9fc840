#pragma once
// The cyclic table of open sub-files: positions 1 to the sub-file limit, each holding the
// category code of the sub-file open there or the free mark "~~~". When a code is not in the
// table the next position in cyclic order is taken, whatever it holds: the least recently
// opened sub-file gives way. Within one run the prefix and extension are fixed, so a position's
// sub-file name (prefix + code + extension) is known from its code alone.
//
// Every code met in the run has an entry of its own in a hash index, holding the position the
// code stands at (0 when it is not in the table) and a number the caller keeps with the code
// (its sub-file). So the search for a code is one look-up, whatever the table's size, and a
// code coming back into the table needs no second look-up of its sub-file. The entry found last
// is kept at hand: records of one category often come together.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "splitter/code_hash.h"

namespace kv {

inline constexpr std::string_view freeMark = "~~~";

class SubFileTable {
 public:
  struct CodeEntry {
    std::uint32_t tag;  // packed code + 1; 0 marks an empty slot of the index
    int position;       // 1..limit, or 0 when the code is not in the table
    int file;           // the caller's number for the code; -1 until the caller sets it
  };

  // `highestUsed` is the highest position used so far; it belongs to the program run and is not
  // reset by a new table or a new pass.
  SubFileTable(int limit, int& highestUsed);

  // Start of a pass: every position free, cyclic pointer 0.
  void clear();
  // The entry of a three-character code, made on first sight. It stays valid until the next
  // call of entry().
  CodeEntry& entry(std::string_view code) {
    const std::uint32_t tag = tagOf(code);
    if (index_[last_].tag != tag) {
      CodeEntry* slot = &slotOf(tag);
      if (slot->tag != tag) slot = &add(tag, *slot);
      last_ = static_cast<std::size_t>(slot - index_.data());
    }
    return index_[last_];
  }

  struct Claim {
    int position;
    bool newHighest;  // the position is beyond every one used before
  };
  // Gives the next position in cyclic order to the code of `code` (which is not in the table);
  // the code that held the position, if any, leaves the table.
  Claim claim(CodeEntry& code);

  // The code at a position, or none when the position is free.
  std::optional<std::string> codeAt(int position) const;

 private:
  // The code's three bytes (fewer are padded with zeros), + 1.
  static std::uint32_t tagOf(std::string_view code) {
    const auto byte = [code](std::size_t i) -> std::uint32_t {
      return static_cast<unsigned char>(code[i]);
    };
    if (code.size() == 3) return (byte(0) << 16 | byte(1) << 8 | byte(2)) + 1;
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < 3; ++i)
      key = key << 8 | (i < code.size() ? static_cast<unsigned char>(code[i]) : 0u);
    return key + 1;
  }
  // The entry with this tag, or the empty slot for it.
  CodeEntry& slotOf(std::uint32_t tag) {
    for (std::size_t i = homeSlot(tag, mask_ + 1);; i = (i + 1) & mask_)
      if (index_[i].tag == tag || index_[i].tag == 0) return index_[i];
  }
  CodeEntry& add(std::uint32_t tag, CodeEntry& emptySlot);  // a new code's entry
  void grow();
  int limit_;
  int& highestUsed_;
  int cyclic_ = 0;
  std::vector<std::uint32_t> tags_;  // the tag of the code at each position, 0 when free
  std::vector<CodeEntry> index_;     // open addressing, linear probing, power-of-two size
  std::size_t mask_;                 // its size - 1
  std::size_t codes_ = 0;
  std::size_t last_ = 0;  // where the entry entry() gave last is; an empty slot at first
};

}  // namespace kv
