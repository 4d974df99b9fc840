#pragma once
// The cyclic table of open sub-files: positions 1 to the sub-file limit, each holding the
// category code of the sub-file open there or the free mark "~~~". When a code is not in the
// table the next position in cyclic order is taken, whatever it holds: the least recently
// opened sub-file gives way. Within one run the prefix and extension are fixed, so a position's
// sub-file name (prefix + code + extension) is known from its code alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vindar {

inline constexpr std::string_view freeMark = "~~~";

class SubFileTable {
 public:
  // `highestUsed` is the highest position used so far; it belongs to the program run and is not
  // reset by a new table or a new pass.
  SubFileTable(int limit, int& highestUsed);

  // Start of a pass: every position free, cyclic pointer 0.
  void clear();
  // The position 1..limit that holds `code`, or 0.
  int find(std::string_view code) const;

  struct Claim {
    int position;
    bool newHighest;  // the position is beyond every one used before
  };
  // Gives the next position in cyclic order to `code` (which is not in the table); the sub-file
  // that held the position, if any, is closed by the caller's bookkeeping.
  Claim claim(std::string_view code);

  // The code at a position, or none when the position is free.
  std::optional<std::string> codeAt(int position) const;

 private:
  int limit_;
  int& highestUsed_;
  int cyclic_ = 0;
  std::vector<std::uint32_t> keys_;  // index 0 unused
};

}  // namespace vindar
