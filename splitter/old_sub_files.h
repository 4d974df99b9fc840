#pragma once
// Getting the run ready and finishing it: the header lines, the masters of the chain, and the
// sub-files an earlier run left. Old sub-files are the names matching prefix + "*" + extension
// whose middle part is three characters long (the splitter never writes other names); the run
// deletes the ones its new set does not replace, and never a file it reads (the masters, the
// header file) nor the settings file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "splitter/splitter_settings.h"

namespace kv {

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

// A name with a-z in capitals: two names of one folder, written alike up to case, find one file.
std::string foldedName(std::string_view name);

// The old sub-files as they are now.
std::vector<std::string> oldSubFiles(const SplitterSettings& settings);
// The stale ones of `old`: each that is still there and finds neither one of the sub-files
// `written` nor one of the files `kept`.
std::vector<std::string> staleSubFiles(const std::vector<std::string>& old,
                                       const std::vector<std::string>& written,
                                       const std::vector<std::string>& kept);

}  // namespace kv
