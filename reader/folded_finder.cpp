#include "reader/folded_finder.h"

#include <array>
#include <bit>
#include <cstring>

#include "reader/cp437_upper.h"
#include "reader/line_ends.h"

namespace kv {

namespace {

// What a raw byte reads as in the searched text; the dropped byte is never compared.
constexpr std::array<unsigned char, 256> makeReadAsTable(const LineEnds& ends) {
  auto table = upperTable;
  table[static_cast<unsigned char>(ends.shown)] = ' ';
  return table;
}

constexpr int mostRawForms(const LineEnds& ends) {
  const auto readAs = makeReadAsTable(ends);
  int most = 0;
  for (int target = 0; target < 256; ++target) {
    int forms = 0;
    for (int b = 0; b < 256; ++b) {
      forms += (b != static_cast<unsigned char>(ends.dropped) && readAs[b] == target) ? 1 : 0;
    }
    most = forms > most ? forms : most;
  }
  return most;
}
static_assert(mostRawForms(crLfEnds) <= 2 && mostRawForms(lfEnds) <= 2,
              "a searched byte has at most two raw forms");

// How common a capital is in directory files: blanks, digits and the usual letters score high.
int commonness(char c) {
  static constexpr std::string_view byFrequency = " 0123456789ETAOINSRHLDCUMFPGWYBVKXJQZ.-/";
  const auto at = byFrequency.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(byFrequency.size() - at);
}

constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highs = 0x8080808080808080ULL;

// The high bit of every zero byte of x is set (and perhaps of a byte after one; such a byte is
// then checked for nothing).
std::uint64_t zeroBytes(std::uint64_t x) {
  return (x - ones) & ~x & highs;
}

// The index in memory order of the first byte whose high bit is set in marks, and marks without it.
std::size_t firstByte(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  } else {
    return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
  }
}
std::uint64_t withoutFirstByte(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return marks & (marks - 1);
  } else {
    return marks & ~(std::uint64_t{1} << (63 - std::countl_zero(marks)));
  }
}

// 16 bytes compared at once (the compiler's vector extension: one SSE2 or NEON register).
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t blockBytes = sizeof(Block);

bool blockHolds(const char* at, unsigned char first, unsigned char second) {
  Block block;
  std::memcpy(&block, at, sizeof block);
  const auto equal = (block == first) | (block == second);
  std::uint64_t lanes[2];
  std::memcpy(lanes, &equal, sizeof lanes);
  return (lanes[0] | lanes[1]) != 0;
}

std::uint64_t wordAt(std::string_view raw, std::size_t at) {
  std::uint64_t word;
  std::memcpy(&word, raw.data() + at, sizeof word);
  return word;
}

}  // namespace

FoldedFinder::FoldedFinder(std::string needle, const LineEnds& ends)
    : readAs_(makeReadAsTable(ends)), dropped_(ends.dropped), needle_(std::move(needle)) {
  if (needle_.size() < 2) return;
  looked_ = true;
  for (std::size_t i = 1; i < needle_.size(); ++i) {
    if (commonness(needle_[i]) < commonness(needle_[anchor_])) anchor_ = i;
  }
  // The anchor's neighbour in the needle: the byte after it, or before it for the last byte.
  const std::size_t neighbour = anchor_ + 1 < needle_.size() ? anchor_ + 1 : anchor_ - 1;
  neighbourAfter_ = neighbour > anchor_;
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    const auto target = static_cast<unsigned char>(needle_[i]);
    std::array<unsigned char, 2> forms{};
    int count = 0;
    for (int b = 0; b < 256; ++b) {
      if (b != static_cast<unsigned char>(dropped_) && readAs_[b] == target) {
        forms[count++] = static_cast<unsigned char>(b);
      }
    }
    if (count == 0) possible_ = false;
    if (count == 1) forms[1] = forms[0];
    if (i == anchor_) anchorForms_ = {ones * forms[0], ones * forms[1]};
    if (i == neighbour) neighbourForms_ = {ones * forms[0], ones * forms[1]};
  }
}

bool FoldedFinder::matchesAround(std::string_view raw, std::size_t at) const {
  std::size_t j = at;
  for (std::size_t k = anchor_; k-- > 0;) {
    do {
      if (j == 0) return false;
      --j;
    } while (raw[j] == dropped_);
    if (readAs_[static_cast<unsigned char>(raw[j])] != static_cast<unsigned char>(needle_[k])) {
      return false;
    }
  }
  j = at;
  for (std::size_t k = anchor_ + 1; k < needle_.size(); ++k) {
    do {
      if (++j >= raw.size()) return false;
    } while (raw[j] == dropped_);
    if (readAs_[static_cast<unsigned char>(raw[j])] != static_cast<unsigned char>(needle_[k])) {
      return false;
    }
  }
  return true;
}

bool FoldedFinder::candidateAt(std::string_view raw, std::size_t at) const {
  return raw[at] != dropped_ &&
         readAs_[static_cast<unsigned char>(raw[at])] ==
             static_cast<unsigned char>(needle_[anchor_]) &&
         matchesAround(raw, at);
}

bool FoldedFinder::occursIn(std::string_view raw) const {
  if (!looked_) return true;
  if (!possible_) return false;
  const auto marks = [](std::uint64_t word, const Forms& forms) {
    return zeroBytes(word ^ forms.first) | zeroBytes(word ^ forms.second);
  };
  constexpr std::size_t wordBytes = sizeof(std::uint64_t);
  const std::uint64_t droppedWord = ones * static_cast<unsigned char>(dropped_);
  // Words from byte 1 on, so that the word one byte before or after each is also in the chunk;
  // byte j of `beside` is the byte next to byte j of the word, on the neighbour's side.
  const auto anchorFirst = static_cast<unsigned char>(anchorForms_.first);
  const auto anchorSecond = static_cast<unsigned char>(anchorForms_.second);
  std::size_t i = 1;
  for (; i + wordBytes < raw.size(); i += wordBytes) {
    // Runs without a raw form of the anchor are passed over a block at a time.
    while (i + blockBytes + 1 < raw.size() &&
           !blockHolds(raw.data() + i, anchorFirst, anchorSecond)) {
      i += blockBytes;
    }
    if (i + wordBytes >= raw.size()) break;
    std::uint64_t hits = marks(wordAt(raw, i), anchorForms_);
    if (hits == 0) continue;
    const std::uint64_t beside = wordAt(raw, neighbourAfter_ ? i + 1 : i - 1);
    // A dropped byte beside the anchor hides its neighbour: such a place is checked in full.
    hits &= marks(beside, neighbourForms_) | zeroBytes(beside ^ droppedWord);
    for (; hits != 0; hits = withoutFirstByte(hits)) {
      if (candidateAt(raw, i + firstByte(hits))) return true;
    }
  }
  if (!raw.empty() && candidateAt(raw, 0)) return true;
  for (; i < raw.size(); ++i) {
    if (candidateAt(raw, i)) return true;
  }
  return false;
}

std::size_t findFrom(std::string_view text, std::string_view needle, std::size_t from) {
  if (from == 0) from = 1;
  const auto at = text.find(needle, from - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace kv
