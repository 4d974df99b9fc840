/*
 * Keeps two records in step: tags_ says which code stands at each position, and the index says at
 * which position each code stands. add() enters a code met for the first time, at position 0;
 * claim() then gives it the next position and takes that position from its earlier holder.
 */
#include "splitter/sub_file_table.h"

namespace kv {

namespace {

constexpr std::size_t firstIndexSize = 256;

}  // namespace

SubFileTable::SubFileTable(int limit, int& highestUsed)
    : limit_(limit),
      highestUsed_(highestUsed),
      tags_(static_cast<std::size_t>(limit) + 1, 0),
      index_(firstIndexSize, CodeEntry{0, 0, -1}),
      mask_(firstIndexSize - 1) {}

void SubFileTable::clear() {
  // This has to come before tags_ is emptied, since the tags lead to the entries; those stay, file
  // numbers included.
  for (const std::uint32_t tag : tags_)
    if (tag != 0) slotOf(tag).position = 0;
  tags_.assign(tags_.size(), 0);
  cyclic_ = 0;
}

SubFileTable::CodeEntry& SubFileTable::add(std::uint32_t tag, CodeEntry& emptySlot) {
  CodeEntry* slot = &emptySlot;
  // At most half the slots are used, so a probe in slotOf() ends at an empty one; the 129th code
  // doubles the 256 slots, and emptySlot then no longer refers into the index.
  if ((codes_ + 1) * 2 > index_.size()) {
    grow();
    slot = &slotOf(tag);
  }
  ++codes_;
  *slot = {tag, 0, -1};
  return *slot;
}

void SubFileTable::grow() {
  std::vector<CodeEntry> old(index_.size() * 2, CodeEntry{0, 0, -1});
  old.swap(index_);
  mask_ = index_.size() - 1;
  for (const CodeEntry& code : old)
    if (code.tag != 0) slotOf(code.tag) = code;
}

SubFileTable::Claim SubFileTable::claim(CodeEntry& code) {
  Claim claim{};
  cyclic_ = cyclic_ + 1 > limit_ ? 1 : cyclic_ + 1;
  claim.position = cyclic_;
  if (cyclic_ > highestUsed_) {
    highestUsed_ = cyclic_;
    claim.newHighest = true;
  }
  std::uint32_t& held = tags_[static_cast<std::size_t>(cyclic_)];
  if (held != 0) slotOf(held).position = 0;
  held = code.tag;
  code.position = cyclic_;
  return claim;
}

std::optional<std::string> SubFileTable::codeAt(int position) const {
  const std::uint32_t tag = tags_.at(static_cast<std::size_t>(position));
  if (tag == 0) return std::nullopt;
  const std::uint32_t key = tag - 1;
  return std::string{static_cast<char>(key >> 16 & 0xFF), static_cast<char>(key >> 8 & 0xFF),
                     static_cast<char>(key & 0xFF)};
}

}  // namespace kv
