/*
 * Keeps names in an open-addressed hash table that ignores case. Adding and plain lookup both go
 * through slotOf, which returns either the name's slot or the free one where its probe ended.
 * Growth moves the slots, so a reference or pointer handed out earlier holds only until a later
 * at() grows the table.
 */
#include "reader/name_counts.h"

#include <algorithm>
#include <bit>

#include "reader/cp437_upper.h"

namespace kv {

namespace {

std::uint64_t foldedHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : name) {
    hash = (hash ^ upperCp437(static_cast<unsigned char>(c))) * 1099511628211ULL;
  }
  return hash;
}

bool sameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upperCp437(static_cast<unsigned char>(x)) ==
                  upperCp437(static_cast<unsigned char>(y));
         });
}

}  // namespace

NameCounts::NameCounts() : slots_(1024) {}

std::uint64_t NameCounts::hashOf(std::string_view name) {
  return foldedHash(name);
}

std::size_t NameCounts::slotOf(std::string_view name) const {
  const std::size_t mask = slots_.size() - 1;
  // The high bits of the hash spread by a multiply pick the first slot.
  const int shift = 64 - std::countr_zero(slots_.size());
  // The probe steps to the next slot, wrapping by the mask, and ends because at() keeps at least a
  // quarter of the slots free. With 1024 slots the shift is 54, so the top 10 bits choose the
  // start; mask and shift both need a power of two.
  for (auto at = static_cast<std::size_t>((foldedHash(name) * 0x9E3779B97F4A7C15ULL) >> shift);;
       at = (at + 1) & mask) {
    const NameCount& slot = slots_[at];
    if (slot.length == 0 || sameFolded(slot.name(), name)) return at;
  }
}

void NameCounts::grow() {
  std::vector<NameCount> old(slots_.size() * 2);
  old.swap(slots_);
  for (const NameCount& slot : old) {
    if (slot.length != 0) slots_[slotOf(slot.name())] = slot;
  }
}

NameCount& NameCounts::at(std::string_view name) {
  // With 768 names in 1024 slots the next call doubles the table, even for a name already there:
  // 769 * 4 = 3076 exceeds 3072.
  if ((size_ + 1) * 4 > slots_.size() * 3) grow();
  NameCount& slot = slots_[slotOf(name)];
  if (slot.length == 0) {
    name = name.substr(0, NameCount::longest);
    std::copy(name.begin(), name.end(), slot.spelling.begin());
    slot.length = static_cast<std::uint8_t>(name.size());
    slot.rank = static_cast<std::uint32_t>(size_++);
  }
  return slot;
}

NameCount* NameCounts::find(std::string_view name) {
  NameCount& slot = slots_[slotOf(name)];
  return slot.length == 0 ? nullptr : &slot;
}

std::vector<const NameCount*> NameCounts::repeated() {
  std::vector<NameCount*> names;
  for (NameCount& slot : slots_) {
    if (slot.places > 1) names.push_back(&slot);
  }
  std::sort(names.begin(), names.end(),
            [](const NameCount* a, const NameCount* b) { return a->rank < b->rank; });
  // Ranks 2, 5 and 9 become 0, 1 and 2; names left out keep theirs, so a rank may then stand twice
  // in the table.
  for (std::size_t i = 0; i < names.size(); ++i) names[i]->rank = static_cast<std::uint32_t>(i);
  return {names.begin(), names.end()};
}

}  // namespace kv
