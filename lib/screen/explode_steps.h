#pragma once
// The boxes of a window's opening animation, from the centre out to the window's own frame.

namespace kv {

struct Box {
  int row, column, height, width;
};

class ExplodeSteps {
 public:
  // height must be at least 1: the horizontal step divides by it and the rows must meet.
  ExplodeSteps(int row, int column, int height, int width);
  // The next box to draw; false once the window's own box has been given.
  bool next(Box& box);

 private:
  int row_, column_, bottom_, right_;
  int r1_, r2_, c1_, c2_;
  int step_;
  bool done_ = false;
};

}  // namespace kv
