#include "reader/folded_finder.h"

#include <cstdint>
#include <cstring>

#include "reader/cp437_upper.h"
#include "reader/line_ends.h"

namespace kv {

namespace {

// What a raw byte reads as in the searched text; line feeds are dropped and never compared.
constexpr std::array<unsigned char, 256> makeReadAsTable() {
  auto table = upperTable;
  table[static_cast<unsigned char>(carriageReturn)] = ' ';
  return table;
}
constexpr auto readAs = makeReadAsTable();

constexpr int mostRawForms() {
  int most = 0;
  for (int target = 0; target < 256; ++target) {
    int forms = 0;
    for (int b = 0; b < 256; ++b) forms += (b != lineFeed && readAs[b] == target) ? 1 : 0;
    most = forms > most ? forms : most;
  }
  return most;
}
static_assert(mostRawForms() <= 2, "a searched byte has at most two raw forms");

// How common a capital is in directory files: blanks, digits and the usual letters score high.
int commonness(unsigned char c) {
  static constexpr std::string_view byFrequency = " 0123456789ETAOINSRHLDCUMFPGWYBVKXJQZ.-/";
  const auto at = byFrequency.find(static_cast<char>(c));
  return at == std::string_view::npos ? 0 : static_cast<int>(byFrequency.size() - at);
}

constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highs = 0x8080808080808080ULL;

bool hasByte(std::uint64_t word, unsigned char c) {
  const std::uint64_t x = word ^ (ones * c);
  return ((x - ones) & ~x & highs) != 0;
}

}  // namespace

FoldedFinder::FoldedFinder(std::string needle) : needle_(std::move(needle)) {
  if (needle_.empty()) return;
  for (std::size_t i = 1; i < needle_.size(); ++i) {
    if (commonness(static_cast<unsigned char>(needle_[i])) <
        commonness(static_cast<unsigned char>(needle_[anchor_]))) {
      anchor_ = i;
    }
  }
  const auto target = static_cast<unsigned char>(needle_[anchor_]);
  for (int b = 0; b < 256; ++b) {
    if (b != lineFeed && readAs[b] == target) forms_[formCount_++] = static_cast<unsigned char>(b);
  }
  if (formCount_ == 1) forms_[1] = forms_[0];
}

bool FoldedFinder::matchesAround(std::string_view raw, std::size_t at) const {
  std::size_t j = at;
  for (std::size_t k = anchor_; k-- > 0;) {
    do {
      if (j == 0) return false;
      --j;
    } while (raw[j] == lineFeed);
    if (readAs[static_cast<unsigned char>(raw[j])] != static_cast<unsigned char>(needle_[k])) {
      return false;
    }
  }
  j = at;
  for (std::size_t k = anchor_ + 1; k < needle_.size(); ++k) {
    do {
      if (++j >= raw.size()) return false;
    } while (raw[j] == lineFeed);
    if (readAs[static_cast<unsigned char>(raw[j])] != static_cast<unsigned char>(needle_[k])) {
      return false;
    }
  }
  return true;
}

bool FoldedFinder::occursIn(std::string_view raw) const {
  if (formCount_ == 0) return false;
  const auto candidate = [&](std::size_t i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    return (c == forms_[0] || c == forms_[1]) && matchesAround(raw, i);
  };
  std::size_t i = 0;
  for (; i + 8 <= raw.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, raw.data() + i, sizeof word);
    if (!hasByte(word, forms_[0]) && !hasByte(word, forms_[1])) continue;
    for (std::size_t j = i; j < i + 8; ++j) {
      if (candidate(j)) return true;
    }
  }
  for (; i < raw.size(); ++i) {
    if (candidate(i)) return true;
  }
  return false;
}

std::size_t findFrom(std::string_view text, std::string_view needle, std::size_t from) {
  if (from == 0) from = 1;
  const auto at = text.find(needle, from - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace kv
