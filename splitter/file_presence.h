#pragma once
// The presence test the splitter makes before it opens, appends to or deletes a file: a
// directory search for the exact name. As under DOS, a search in a folder that does not exist
// fails with "path not found" (76), which takes the splitter back to its form; a drive that is
// not there holds no files.

#include <string_view>

namespace kv {

bool filePresent(std::string_view name);

}  // namespace kv
