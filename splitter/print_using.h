#pragma once
// Numbers shown through a picture of digit places the way BASIC's PRINT USING shows them:
// right-aligned in the picture's width, a comma between thousands when the picture holds a comma,
// and a leading "%" in front of the whole number when it does not fit.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

inline constexpr std::string_view counterPicture = "###,###";
inline constexpr std::string_view twoDigitPicture = "##";

// `picture` is made of "#" digit places and "," (thousands); its length is the field width.
std::string formatUsing(std::string_view picture, std::int64_t value);

}  // namespace kv
