#pragma once
// Getting the run ready: the header lines, and the deletion of the sub-files an earlier run left.
// The deletion never takes a file this run reads (the master, every master its chain leads to,
// the header file), nor a name the splitter could never have written: a sub-file name is the
// prefix, a three-character code and the extension, so a matching name whose middle part is not
// three characters long was put there by someone else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "splitter/splitter_settings.h"

namespace vindar {

inline constexpr int mostHeaderLines = 16;

// The first 16 lines of the header file, each fitted to 79 characters; none for "NONE".
std::vector<std::string> loadHeaderLines(std::string_view headerName);

// The name the last chain line of a master gives, or none.
std::optional<std::string> lastChainName(std::string_view masterName);

// Whether `name` finds one of the files `names` find.
bool isOneOf(std::string_view name, const std::vector<std::string>& names);

// The masters the run will read: the first, and with the chain option set every master its
// chain lines lead to, each file once.
std::vector<std::string> mastersOfRun(const SplitterSettings& settings);

// Deletes every file matching prefix + "*" + extension, apart from the ones spared above.
void deleteOldSubFiles(const SplitterSettings& settings);

}  // namespace vindar
