#pragma once
// The settings of the suite, read from the environment once at start.

#include <optional>
#include <string>

namespace pc {

std::optional<std::string> setting(const char* name);
bool settingIsOff(const char* name);  // "0", "off", "no" or "false"

}  // namespace pc
