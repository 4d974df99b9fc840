/*
 * Shortens long names by bytes: 201 become the first 197 and three dots, 200 in all.
 */
#include "platform/shown_name.h"

namespace pc {

std::string shownName(std::string_view name) {
  if (name.size() <= shownNameLength) return std::string(name);
  constexpr std::string_view cut = "...";
  return std::string(name.substr(0, shownNameLength - cut.size())).append(cut);
}

}  // namespace pc
