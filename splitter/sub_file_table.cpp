#include "splitter/sub_file_table.h"

#include "splitter/code_hash.h"

namespace kv {

namespace {

constexpr std::size_t firstIndexSize = 256;

std::uint32_t tagOf(std::string_view code) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < 3; ++i)
    key = key << 8 | (i < code.size() ? static_cast<unsigned char>(code[i]) : 0u);
  return key + 1;
}

}  // namespace

SubFileTable::SubFileTable(int limit, int& highestUsed)
    : limit_(limit),
      highestUsed_(highestUsed),
      tags_(static_cast<std::size_t>(limit) + 1, 0),
      index_(firstIndexSize, CodeEntry{0, 0, -1}) {}

void SubFileTable::clear() {
  for (const std::uint32_t tag : tags_)
    if (tag != 0) slotOf(tag).position = 0;
  tags_.assign(tags_.size(), 0);
  cyclic_ = 0;
}

SubFileTable::CodeEntry& SubFileTable::slotOf(std::uint32_t tag) {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = homeSlot(tag, index_.size());; i = (i + 1) & mask)
    if (index_[i].tag == tag || index_[i].tag == 0) return index_[i];
}

SubFileTable::CodeEntry& SubFileTable::entry(std::string_view code) {
  const std::uint32_t tag = tagOf(code);
  CodeEntry* slot = &slotOf(tag);
  if (slot->tag == tag) return *slot;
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
