#include "splitter/settings_checks.h"

#include <cctype>

#include "splitter/file_presence.h"
#include "splitter/splitter_settings.h"

namespace kv {

std::string upperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

FieldCheck checkMasterName(std::string_view typed) {
  FieldCheck check{upperCased(typed)};
  if (!filePresent(check.value)) check.problem = FieldProblem::notFound;
  return check;
}

FieldCheck checkExtension(std::string_view typed) {
  FieldCheck check{upperCased(typed)};
  if (check.value.size() != 4 || check.value[0] != '.')
    check.problem = FieldProblem::invalidExtension;
  return check;
}

FieldCheck checkHeaderName(std::string_view typed) {
  FieldCheck check{upperCased(typed)};
  if (check.value.size() < 2 || check.value == noHeader) {
    check.value = noHeader;
  } else if (!filePresent(check.value)) {
    check.problem = FieldProblem::notFound;
  }
  return check;
}

}  // namespace kv
