#include "splitter/print_using.h"

namespace kv {

std::string formatUsing(std::string_view picture, std::int64_t value) {
  const bool thousands = picture.find(',') != std::string_view::npos;
  // Digits from the lowest up, written backwards into a buffer wide enough for any 64-bit value.
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* p = end;
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  int digits = 0;
  do {
    if (thousands && digits > 0 && digits % 3 == 0) *--p = ',';
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  const std::size_t length = static_cast<std::size_t>(end - p);
  std::string shown;
  if (length > picture.size()) {
    shown.reserve(length + 1);
    shown.push_back('%');
  } else {
    shown.assign(picture.size() - length, ' ');
  }
  shown.append(p, length);
  return shown;
}

}  // namespace kv
