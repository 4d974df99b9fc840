#pragma once
// The suite's installed data files (the help files), reached by host path outside the DOS names
// a program builds, so no name taken from a file's contents can lead there.
//
// Looked for by their bare name in the folder of the setting KORVANE_DATA first when it is set
// (and not empty), then in the data folder installed beside the running program
// (<bin>/../share/korvane), then in the build tree's copy beside the program (<build>/data): a
// setting that names a wrong or incomplete folder loses none of the installed files. The name is
// matched exactly first, then case-blind (ASCII), as DOS names are.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace pc {

// The folders looked in, in order.
std::vector<std::string> installedDataFolders();

// The first installed file called `fileName` opened as text, or nullptr when there is none (or
// the name has a folder part).
std::unique_ptr<TextInput> openInstalledData(std::string_view fileName);

}  // namespace pc
