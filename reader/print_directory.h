#pragma once
// Printing from the browser: the whole directory file, then a form feed so that the printer ejects
// the last sheet. Both go to PRN as one print job (one run of a print command, one append to a
// file) by the printer device's own copy, with no command interpreter, so nothing in a file name
// can add a command.

#include <string_view>

namespace kv {

void printDirectoryFile(std::string_view fileName);

}  // namespace kv
