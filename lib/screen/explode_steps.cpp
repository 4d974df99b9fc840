/*
 * Grows a box from the centre of a window to its full frame, each call of next moving the edges
 * one row and up to four columns outwards, clamped at the frame.
 */
#include "lib/screen/explode_steps.h"

#include <algorithm>

namespace kv {

ExplodeSteps::ExplodeSteps(int row, int column, int height, int width)
    : row_(row),
      column_(column),
      bottom_(row + height),
      right_(column + width),
      r1_(row + height / 2),
      r2_(row + height - height / 2),
      c1_(column + width / 2),
      c2_(column + width - width / 2),
      step_(std::min(width / height + 1, 4)) {}

bool ExplodeSteps::next(Box& box) {
  if (done_) return false;
  if (row_ < r1_) --r1_;
  if (bottom_ > r2_) ++r2_;
  if (column_ < c1_) c1_ -= step_;
  if (c1_ < column_) c1_ = column_;
  if (right_ > c2_) c2_ += step_;
  if (c2_ > right_) c2_ = right_;
  box = {r1_, c1_, r2_ - r1_, c2_ - c1_};
  // Set along with the last box, so the call after it returns false.
  done_ = r1_ == row_ && r2_ == bottom_ && c1_ == column_ && c2_ == right_;
  return true;
}

}  // namespace kv
