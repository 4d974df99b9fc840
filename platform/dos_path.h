#pragma once
// DOS names resolved against the host disk, one component at a time: an exact match first, then
// the first case-insensitive (ASCII) match in byte order. Nothing is cached.
//
// "C:" maps to the folder of that drive letter; a name starting with "\" or "/" is an absolute
// host path; any other name is relative to the current folder. "\" and "/" both separate, empty
// components are ignored, "." and ".." are taken as they stand. A name holding a control code,
// one of * ? " < > | or a ":" anywhere but after a drive letter is one DOS refuses (bad name).
//
// Names come in two kinds. A program's own names (its help files, its settings file) may be
// host paths. A name built from file contents (a catalog's prefix, entry names and suffix) is
// confined: it passes confinedName before any use, so it reaches only the current folder, the
// folders below it and mapped drives, never a host path.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pc {

using DriveMap = std::map<char, std::string>;

struct DosPath {
  enum class State {
    file,           // a normal file
    folder,         // a folder
    device,         // something else that exists (a device, a pipe)
    missing,        // the folder exists, the last component does not
    missingFolder,  // a folder on the way does not exist (or is not a folder)
    badName,        // empty, a character DOS refuses, or a component too long for the host
    unmappedDrive,  // a drive letter without a folder
  };
  State state = State::badName;
  std::string host;        // the host path; for a missing last component its name as given
  std::string folder;      // the host folder that holds the last component ("." for the current)
  std::uint64_t size = 0;  // bytes, when the name exists
  mode_t mode = 0;         // the permission bits (07777), when the name exists
  dev_t device = 0;        // the file's identity, when the name exists
  ino_t inode = 0;
};

// Names starting so are the programs' own scratch files: directory searches never list them and
// case-blind look-ups never find them (only their exact name does).
inline constexpr std::string_view scratchPrefix = ".kv-";
bool isScratchName(std::string_view hostName);

// The kinds of scratch file, each name starting with scratchPrefix: a whole-file replacement's new
// version, a part of a swap, the record of a swap.
inline constexpr std::string_view replacementPrefix = ".kv-new-";
inline constexpr std::string_view partPrefix = ".kv-part-";
inline constexpr std::string_view swapPrefix = ".kv-swap-";
static_assert(replacementPrefix.starts_with(scratchPrefix) &&
              partPrefix.starts_with(scratchPrefix) && swapPrefix.starts_with(scratchPrefix));

// The case-blind matches of folders listed once, for resolving many names in few folders: the
// cost of a name is then a look-up, not a folder listing. A file created after its folder was
// listed is found by its exact name only.
struct FolderListings {
  // host folder -> name in capitals -> the first host name in byte order written so
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> folders;
};

// Raises only for host failures while searching (an unreadable disk: 57, and so on).
DosPath resolveDosPath(std::string_view name, const DriveMap& drives, int address,
                       FolderListings* listings = nullptr);

// Raises the error for a path that cannot be opened as an existing file: 64, 68, 53, 76, or 75
// for a folder.
void requireExistingFile(const DosPath& path, int address);
// Raises the error for a path where no file can be created: 64, 68, 76, or 75 for a folder.
void requireCreatableFile(const DosPath& path, int address);
// Raises the error for a path that is not an existing folder: 64, 68 or 76.
void requireFolder(const DosPath& path, int address);

// The name unchanged when it may stand for a name built from file contents: no ".." component
// and no start at a root ("\" or "/") without a drive letter. Otherwise raises 76, path not
// found, as for a folder that is not there.
std::string confinedName(std::string name, int address);

// A pattern's folder part as typed ("C:\DIR\", "C:", or empty) and its last component.
struct SplitName {
  std::string_view folderPart;
  std::string_view lastComponent;
};
SplitName splitLastComponent(std::string_view name);

}  // namespace pc
