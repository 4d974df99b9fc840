#pragma once
// The process's working folder, changed before a run starts (the -C option): every DOS name a
// program builds is then found from there, as if it had been started in that folder.

#include <optional>
#include <string>

namespace pc {

// Makes `folder` (relative to the current working folder) the working folder. Returns the reason
// when it is missing, not a folder, or cannot be entered or listed; then nothing was changed.
std::optional<std::string> enterWorkingFolder(const std::string& folder);

}  // namespace pc
