/*
 * Turns typed field text into the value to store plus a verdict, without changing any settings.
 * Each check upper-cases first and returns the value even when it refuses it, so the caller can
 * show it.
 */
#include "splitter/settings_checks.h"

#include "platform/ascii_case.h"
#include "splitter/file_presence.h"
#include "splitter/splitter_settings.h"

namespace kv {

std::string upperCased(std::string_view text) {
  return pc::asciiUpper(text);
}

FieldCheck checkMasterName(std::string_view typed) {
  FieldCheck check{upperCased(typed)};
  if (!filePresent(check.value)) check.problem = FieldProblem::notFound;
  return check;
}

FieldCheck checkExtension(std::string_view typed) {
  FieldCheck check{upperCased(typed)};
  // The length test guards the index: empty text is refused before its first character is read.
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
