#pragma once
// A number shown at a fixed place through a PRINT USING picture and rewritten after every step of
// a long loop. The cells are written straight into screen memory, and only the ones that change:
// a step of one moves the shown digits in place (nine steps out of ten just the last one), and
// only a change of width formats the number anew. A frame is offered only every so many shows (the
// machine shows at most 60 a second anyway), so the screen memory always holds the latest count and
// showing it stays cheap. A loop of millions of steps counts instead: the number goes to the
// screen only where a frame may be shown, when one is offered, at flush() and when the field goes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/video_memory.h"

namespace kv {

class CounterField {
 public:
  CounterField(int row, int column, std::string_view picture, int attribute);

  void show(std::int64_t value) {
    const std::int64_t step = value - value_;
    if (!shown_.empty() && (step == 1 || step == -1) && shown_.back() != (step > 0 ? '9' : '0') &&
        value_ >= 0 && value >= 0) {
      // Nine steps out of ten move only the last digit.
      char& last = shown_.back();
      last = static_cast<char>(last + step);
      video_.poke(segment_, start_ + static_cast<int>(shown_.size()) - 1, cell(last));
      value_ = value;
    } else {
      showCarried(value);
    }
    if (--showsBeforeFrame_ == 0) offerFrame();
  }

  // The value, held until a frame is offered (as often as show() offers one) or flush(): the
  // caller flushes before anything else it does could show a frame.
  void count(std::int64_t value) {
    counted_ = value;
    held_ = true;
    if (--showsBeforeFrame_ == 0) {
      flush();
      offerFrame();
    }
  }
  // Shows the value last counted, if it is not on the screen.
  void flush() {
    if (!held_) return;
    held_ = false;
    showCarried(counted_);
  }
  ~CounterField() { flush(); }
  CounterField(const CounterField&) = delete;
  CounterField& operator=(const CounterField&) = delete;

 private:
  std::uint16_t cell(char c) const {
    return static_cast<std::uint16_t>(attribute_ << 8 | static_cast<unsigned char>(c));
  }
  // A step of one with a carry or borrow, done on the shown digits while the width and sign
  // stay; otherwise the number formatted anew.
  void showCarried(std::int64_t value);
  std::size_t carry(int step);  // the first changed place, or npos when the width would change
  void writeFrom(std::size_t first);
  void offerFrame();

  pc::VideoMemory& video_;
  std::uint16_t segment_;
  int start_;  // cell index of the first position
  int attribute_;
  std::string_view picture_;
  std::string shown_;  // what stands on the screen; empty before the first show
  std::int64_t value_ = 0;
  std::int64_t counted_ = 0;  // the value count() was last given
  bool held_ = false;         // ... and it is not on the screen yet
  unsigned showsBeforeFrame_;
};

}  // namespace kv
