#pragma once
// A number shown at a fixed place through a PRINT USING picture and rewritten after every step of
// a long loop. Only the characters that change are written again: when just the last digit
// moves (nine steps out of ten) one cell is written, so showing a counter after every record
// stays cheap.

#include <cstdint>
#include <string>
#include <string_view>

namespace vindar {

class CounterField {
 public:
  CounterField(int row, int column, std::string_view picture, int attribute);
  void show(std::int64_t value);

 private:
  int row_, column_, attribute_;
  std::string_view picture_;
  std::string shown_;  // what stands on the screen; empty before the first show
  std::int64_t value_ = 0;
};

}  // namespace vindar
