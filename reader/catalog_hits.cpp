/*
 * Gathers hits up to a fixed capacity and words the title that sums them up. Each add stores a
 * packed record and keeps the file count current, so the title needs no pass over the list.
 */
#include "reader/catalog_hits.h"

namespace kv {

// The whole list at once (2.4 MB for 100,000 hits): no doubling holds two copies on the way.
CatalogHits::CatalogHits(std::size_t capacity) : capacity_(capacity) {
  hits_.reserve(capacity);
}

bool CatalogHits::add(const CatalogCell& cell, std::uint64_t lineNumber, std::uint64_t offset) {
  if (hits_.size() >= capacity_) {
    capped_ = true;
    return false;
  }
  // Compares with the last stored cell only, so hits must come grouped by entry: A, A, B counts 2
  // files, A, B, A would count 3.
  if (hits_.empty() || at(hits_.size() - 1).cell != cell) ++files_;
  hits_.push_back({lineNumber, offset, static_cast<std::uint8_t>(cell.page),
                   static_cast<std::uint8_t>(cell.column), static_cast<std::uint8_t>(cell.row)});
  return true;
}

StoredHit CatalogHits::at(std::size_t index) const {
  const Packed& hit = hits_[index];
  return {{hit.page, hit.column, hit.row}, hit.lineNumber, hit.offset};
}

std::string CatalogHits::title() const {
  const auto counted = [](std::size_t n, const char* one, const char* many) {
    return groupedNumber(n) + " " + (n == 1 ? one : many);
  };
  const std::string files = " in " + counted(files_, "file", "files");
  // Being capped outranks being stopped when both flags are set.
  if (capped_) return "first " + counted(hits_.size(), "hit", "hits") + files;
  const std::string found = counted(hits_.size(), "hit", "hits") + files;
  return stopped_ ? "search stopped: " + found : found;
}

std::string groupedNumber(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 1234567 gets one before index 1
    // and index 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace kv
