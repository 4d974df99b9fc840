#include "splitter/sub_file_table.h"

namespace vindar {

namespace {

constexpr std::uint32_t freeKey = 0xFFFFFFFFu;  // no three bytes pack to it

std::uint32_t keyOf(std::string_view code) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < 3; ++i)
    key = key << 8 | (i < code.size() ? static_cast<unsigned char>(code[i]) : 0u);
  return key;
}

std::string codeOf(std::uint32_t key) {
  return {static_cast<char>(key >> 16 & 0xFF), static_cast<char>(key >> 8 & 0xFF),
          static_cast<char>(key & 0xFF)};
}

}  // namespace

SubFileTable::SubFileTable(int limit, int& highestUsed)
    : limit_(limit),
      highestUsed_(highestUsed),
      keys_(static_cast<std::size_t>(limit) + 1, freeKey) {}

void SubFileTable::clear() {
  keys_.assign(keys_.size(), freeKey);
  cyclic_ = 0;
}

int SubFileTable::find(std::string_view code) const {
  // A code stands in at most one position. The loop has no early exit, so the compiler turns it
  // into a few vector compares; it runs for every record of the write phase.
  const std::uint32_t key = keyOf(code);
  const std::uint32_t* keys = keys_.data();
  int found = 0;
  for (int position = 1; position <= limit_; ++position)
    found = keys[position] == key ? position : found;
  return found;
}

SubFileTable::Claim SubFileTable::claim(std::string_view code) {
  Claim claim{};
  cyclic_ = cyclic_ + 1 > limit_ ? 1 : cyclic_ + 1;
  claim.position = cyclic_;
  if (cyclic_ > highestUsed_) {
    highestUsed_ = cyclic_;
    claim.newHighest = true;
  }
  keys_[static_cast<std::size_t>(cyclic_)] = keyOf(code);
  return claim;
}

std::optional<std::string> SubFileTable::codeAt(int position) const {
  const std::uint32_t key = keys_.at(static_cast<std::size_t>(position));
  if (key == freeKey) return std::nullopt;
  return codeOf(key);
}

}  // namespace vindar
