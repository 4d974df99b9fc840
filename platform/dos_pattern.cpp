/*
 * Matches a name against a pattern with globMatch, then tries once more without a final ".*" if
 * the name has no dot.
 */
#include "platform/dos_pattern.h"

#include "platform/ascii_case.h"
namespace pc {

namespace {

// Classic wildcard matching with one backtrack point: the last "*" seen.
bool globMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      // The star first stands for nothing and grows only on a mismatch.
      resumeAt = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || asciiUpper(pattern[p]) == asciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // With "*AB" and "AAB", B fails against the second A, so the star takes one character and
      // matching resumes there.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
  if (globMatch(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    // The dot test keeps "*.A.*" from matching "X.A".
    return name.find('.') == std::string_view::npos &&
           globMatch(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

}  // namespace pc
