#pragma once
// The hits of a search of the whole catalog from the screen, in catalog order: for each the
// catalog entry, the line number and where the line begins in the entry's directory file, not the
// text, so that the list stays small. At most `capacity` are kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog.h"

namespace kv {

struct StoredHit {
  CatalogCell cell;
  std::uint64_t lineNumber = 0;  // from 1
  std::uint64_t offset = 0;      // of the line's first byte
};

class CatalogHits {
 public:
  static constexpr std::size_t defaultCapacity = 100000;

  explicit CatalogHits(std::size_t capacity = defaultCapacity);

  // False, keeping nothing, once the list is full: the list is then capped.
  bool add(const CatalogCell& cell, std::uint64_t lineNumber, std::uint64_t offset);
  void markStopped() { stopped_ = true; }

  std::size_t size() const { return hits_.size(); }
  bool empty() const { return hits_.empty(); }
  bool capped() const { return capped_; }
  StoredHit at(std::size_t index) const;

  // "37 hits in 5 files", "search stopped: 12 hits in 1 file", "first 100,000 hits in 5 files".
  std::string title() const;

 private:
  // Packed to 24 bytes: a catalog cell needs a byte for each of its page, column and row.
  struct Packed {
    std::uint64_t lineNumber;
    std::uint64_t offset;
    std::uint8_t page, column, row;
  };
  std::vector<Packed> hits_;
  std::size_t capacity_;
  std::size_t files_ = 0;
  bool stopped_ = false;
  bool capped_ = false;
};

// A count with a comma between each group of three digits: 100,000.
std::string groupedNumber(std::uint64_t n);

}  // namespace kv
