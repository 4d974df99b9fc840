// The frame's short date: three-letter month, day, slash, two-digit year.
#include "lib/frame/date_text.h"

#include <array>
#include <cctype>

#include "platform/machine.h"

namespace kv {

namespace {

// The number at the start of a text, as BASIC's VAL reads it: blanks, a sign, digits.
int leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int sign = 1;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
  int value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
    value = value * 10 + (text[i++] - '0');
  }
  return sign * value;
}

std::string_view mid(std::string_view text, std::size_t start, std::size_t length) {
  return start < text.size() ? text.substr(start, length) : std::string_view{};
}

}  // namespace

std::string dateTextOf(std::string_view mmddyyyy) {
  static constexpr std::array<const char*, 11> months{
      "Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ", "Jul ", "Aug ", "Sep ", "Oct ", "Nov "};
  const int month = leadingNumber(mid(mmddyyyy, 0, 2));
  std::string text =
      month >= 1 && month <= 11 ? months[static_cast<std::size_t>(month - 1)] : "Dec ";
  text += mid(mmddyyyy, 3, 2);
  text += '/';
  text += mid(mmddyyyy, mmddyyyy.size() >= 2 ? mmddyyyy.size() - 2 : 0, 2);
  return text;
}

void dateText(std::string& text) {
  text = dateTextOf(pc::machine().clock.date());
}

}  // namespace kv
