#pragma once
// Row 24 as the catalog screen has it, saved while a prompt, a progress line or a message stands
// there, and put back when the saver goes.

#include <cstdint>
#include <vector>

#include "lib/screen/screen.h"

namespace kv {

class SavedStatusRow {
 public:
  static constexpr int row = 24, cells = 80;
  SavedStatusRow() : cells_(cells) { QSAVE(row, 1, 1, cells, cells_.data()); }
  ~SavedStatusRow() { QREST(row, 1, 1, cells, cells_.data()); }
  SavedStatusRow(const SavedStatusRow&) = delete;
  SavedStatusRow& operator=(const SavedStatusRow&) = delete;

 private:
  std::vector<std::uint16_t> cells_;
};

}  // namespace kv
