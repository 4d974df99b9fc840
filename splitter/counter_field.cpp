/*
 * Keeps a formatted number on the screen while rewriting as few cells as it can. A value the quick
 * path in show() cannot take comes to showCarried, which first tries to carry through the shown
 * digits and otherwise formats anew; writeFrom then writes from the first changed place. shown_
 * and value_ must change together, since the next step is worked out from both.
 */
#include "splitter/counter_field.h"

#include "platform/machine.h"
#include "splitter/print_using.h"

namespace kv {

namespace {

constexpr unsigned showsPerFrame = 4096;

}  // namespace

// Row and column count from 1, cells from 0. The picture is kept as a view, so its characters must
// outlive the field.
CounterField::CounterField(int row, int column, std::string_view picture, int attribute)
    : video_(pc::machine().video),
      segment_(video_.displaySegment()),
      start_((row - 1) * pc::VideoMemory::columns + column - 1),
      attribute_(attribute & 0xFF),
      picture_(picture),
      showsBeforeFrame_(showsPerFrame) {}

void CounterField::showCarried(std::int64_t value) {
  const std::int64_t step = value - value_;
  std::size_t first = std::string::npos;
  // Below zero the digits run against the step (-5 plus 1 is -4), so negative values are formatted
  // anew.
  if (!shown_.empty() && (step == 1 || step == -1) && value_ >= 0 && value >= 0)
    first = carry(static_cast<int>(step));
  if (first == std::string::npos) {
    std::string text = formatUsing(picture_, value);
    first = 0;
    if (text.size() == shown_.size())
      while (first < text.size() && text[first] == shown_[first]) ++first;
    shown_ = std::move(text);
  }
  value_ = value;
  writeFrom(first);
}

std::size_t CounterField::carry(int step) {
  const char wraps = step > 0 ? '9' : '0';
  std::size_t place = shown_.size();
  // When every place wraps, the last decrement takes place from 0 to npos, which the next test
  // relies on.
  while (place-- > 0 && (shown_[place] == ',' || shown_[place] == wraps)) {
  }
  if (place == std::string::npos || shown_[place] < '0' || shown_[place] > '9')
    return std::string::npos;  // no digit left to take the carry: one more place
  const bool leading = place == 0 || (shown_[place - 1] != ',' &&
                                      (shown_[place - 1] < '0' || shown_[place - 1] > '9'));
  // 100 less 1 is 99, one digit shorter, so it is formatted anew; a lone 1 may become 0 in place.
  if (step < 0 && shown_[place] == '1' && leading && place + 1 < shown_.size())
    return std::string::npos;  // the leading 1 goes: one place fewer
  // For 1,299 plus 1 the 2 becomes 3 and both nines become 0, giving 1,300 with the comma
  // untouched.
  shown_[place] = static_cast<char>(shown_[place] + step);
  for (std::size_t i = place + 1; i < shown_.size(); ++i)
    if (shown_[i] != ',') shown_[i] = step > 0 ? '0' : '9';
  return place;
}

void CounterField::writeFrom(std::size_t first) {
  for (std::size_t i = first; i < shown_.size(); ++i)
    video_.poke(segment_, start_ + static_cast<int>(i), cell(shown_[i]));
}

void CounterField::offerFrame() {
  showsBeforeFrame_ = showsPerFrame;
  pc::machine().presentSoon();
}

}  // namespace kv
