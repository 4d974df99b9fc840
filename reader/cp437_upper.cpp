/*
 * Folds a copy byte for byte, so offsets match the original text.
 */
#include "reader/cp437_upper.h"

namespace kv {

std::string toUpperCp437(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(upperCp437(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace kv
