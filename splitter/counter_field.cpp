#include "splitter/counter_field.h"

#include "lib/screen/screen.h"
#include "splitter/print_using.h"

namespace vindar {

CounterField::CounterField(int row, int column, std::string_view picture, int attribute)
    : row_(row), column_(column), attribute_(attribute), picture_(picture) {}

void CounterField::show(std::int64_t value) {
  const bool sameTens = !shown_.empty() && value > 0 && value_ > 0 && value / 10 == value_ / 10;
  value_ = value;
  if (sameTens) {
    shown_.back() = static_cast<char>('0' + value % 10);
    kv::printAt(row_, column_ + static_cast<int>(shown_.size()) - 1,
                std::string_view(shown_).substr(shown_.size() - 1), attribute_);
    return;
  }
  std::string text = kv::formatUsing(picture_, value);
  std::size_t first = 0;
  if (text.size() == shown_.size())
    while (first < text.size() && text[first] == shown_[first]) ++first;
  shown_ = std::move(text);
  if (first < shown_.size())
    kv::printAt(row_, column_ + static_cast<int>(first), std::string_view(shown_).substr(first),
                attribute_);
}

}  // namespace vindar
