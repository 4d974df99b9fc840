#pragma once
// The file names of a catalog's entry lines, each kept once whatever its case (folded as the
// search folds), with how often and where it stands: a table of fixed slots of 32 bytes, so memory
// grows with the distinct names only.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kv {

struct NameCount {
  static constexpr std::size_t longest = 13;   // columns 1-13 of an entry line
  std::array<char, longest> spelling{};        // as on its first line
  std::uint8_t length = 0;                     // 0: a free slot
  std::uint8_t firstEntry = 0, lastEntry = 0;  // the files it stands in, by their order
  std::uint32_t places = 0;
  std::uint32_t rank = 0;   // its order of first appearance; see repeated()
  std::uint64_t bytes = 0;  // what its places take to keep

  std::string_view name() const { return {spelling.data(), length}; }
};

static_assert(sizeof(NameCount) == 32);

class NameCounts {
 public:
  NameCounts();
  // The slot of `name` (1 to 13 bytes), added on its first appearance with places 0.
  NameCount& at(std::string_view name);
  // The slot of `name`, or nullptr.
  NameCount* find(std::string_view name);
  // The hash by which names are kept: the same for names equal without regard to case.
  static std::uint64_t hashOf(std::string_view name);
  // The names that stand more than once, in their order of first appearance; each one's rank
  // becomes its index in that list.
  std::vector<const NameCount*> repeated();
  std::size_t size() const { return size_; }

 private:
  std::size_t slotOf(std::string_view name) const;  // its slot or the free one it would take
  void grow();

  std::vector<NameCount> slots_;
  std::size_t size_ = 0;
};

}  // namespace kv
