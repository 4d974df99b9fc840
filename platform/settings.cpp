/*
 * Reads environment variables, keeping an unset one (nullopt) apart from an empty one; an unset
 * setting is not "off", and the off words match in either letter case.
 */
#include "platform/settings.h"

#include <strings.h>

#include <cstdlib>

namespace pc {

std::optional<std::string> setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool settingIsOff(const char* name) {
  const auto value = setting(name);
  if (!value) return false;
  for (const char* off : {"0", "off", "no", "false"}) {
    if (strcasecmp(value->c_str(), off) == 0) return true;
  }
  return false;
}

}  // namespace pc
