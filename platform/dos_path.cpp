/*
 * Turns a DOS name into a DosPath by reducing it to a start folder and a list of components, then
 * asking the host about them in turn. resolveDosPath passes the host path found for one component
 * to lookUp as the folder of the next, and lookUp turns to caseBlindMatch only when the exact name
 * is absent. Ordinary failures are recorded in the state, which the require functions later turn
 * into run-time errors. confinedName and splitLastComponent work on the text alone.
 */
#include "platform/dos_path.h"

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

// An empty folder stands for the current one and adds no prefix; a folder ending in "/" gets no
// second slash, so "/" and "X" give "/X".
std::string join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

bool hasDrive(std::string_view name) {
  // A name shorter than two characters yields NUL here, which fails the letter test, so name[1]
  // below is read only when it exists.
  const char c = asciiUpper(name.size() >= 2 ? name[0] : '\0');
  return c >= 'A' && c <= 'Z' && name[1] == ':';
}

// A name DOS refuses: a control code, a wildcard, a character that DOS keeps for redirection or
// quoting, or a ":" that does not follow a drive letter.
bool holdsRefusedCharacter(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 32 || c == 127) return true;
    if (std::string_view("*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
      return true;
    // "C:A" passes, while "1:A" and the second colon of "C:A:B" are refused.
    if (c == ':' && !(i == 1 && hasDrive(name))) return true;
  }
  return false;
}

// The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> components(std::string_view rest) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    // The end of the text counts as a separator, so the last part is stored too; "\A//B" gives "A"
    // and "B".
    if (i == rest.size() || isSeparator(rest[i])) {
      if (i > start) parts.push_back(rest.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string folded(std::string_view name) {
  return asciiUpper(name);
}

// The host name in `folder` that `name` stands for: the first case-insensitive match in byte
// order, or none. A folder that may not be listed has no such match; the exact name was tried.
// With `listings`, each folder is listed once.
std::optional<std::string> caseBlindMatch(const std::string& folder, std::string_view name,
                                          int address, FolderListings* listings) {
  const std::string listed = folder.empty() ? "." : folder;
  if (listings != nullptr) {
    if (const auto known = listings->folders.find(listed); known != listings->folders.end()) {
      const auto match = known->second.find(folded(name));
      if (match == known->second.end()) return std::nullopt;
      return match->second;
    }
  }
  std::vector<std::string> names;
  if (hostListFolder(listed, names) != 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == EACCES) return std::nullopt;
    raiseHostError(errno, address, HostObject::folder);
  }
  if (listings != nullptr) {
    // This creates the folder's entry even when the listing is empty, so the repeated call below
    // finds it and goes no deeper. A failed listing has returned before this point and is not
    // remembered.
    auto& byCapitals = listings->folders[listed];
    for (auto& candidate : names) {
      if (isScratchName(candidate)) continue;
      auto [at, added] = byCapitals.try_emplace(folded(candidate), candidate);
      // Of "Readme" and "README", which share a key, the smaller "README" is kept whatever order
      // the host lists them in, as in the search without listings.
      if (!added && candidate < at->second) at->second = candidate;
    }
    return caseBlindMatch(folder, name, address, listings);
  }
  std::optional<std::string> best;
  for (auto& candidate : names) {
    if (isScratchName(candidate)) continue;
    if (sameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

// Looks `name` up in `folder`; on success `found` is its host path and `info` its status.
bool lookUp(const std::string& folder, std::string_view name, int address, std::string& found,
            struct stat& info, FolderListings* listings) {
  found = join(folder, name);
  if (hostStat(found, info) == 0) return true;
  if (errno != ENOENT) {
    if (errno == ENOTDIR) return false;
    raiseHostError(errno, address, HostObject::folder);
  }
  if (isScratchName(name)) return false;  // found by its exact name only
  const auto match = caseBlindMatch(folder, name, address, listings);
  if (!match) return false;
  found = join(folder, *match);
  if (hostStat(found, info) == 0) return true;
  // The match may have vanished since the folder was listed, which counts as a missing name and
  // not as a host failure.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  raiseHostError(errno, address, HostObject::folder);
}

DosPath::State stateOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return DosPath::State::file;
  if (S_ISDIR(info.st_mode)) return DosPath::State::folder;
  return DosPath::State::device;
}

}  // namespace

// The test is case-sensitive, but ".KV-X" still cannot reach ".kv-x", because caseBlindMatch skips
// scratch names among its candidates.
bool isScratchName(std::string_view hostName) {
  return hostName.starts_with(scratchPrefix);
}

DosPath resolveDosPath(std::string_view name, const DriveMap& drives, int address,
                       FolderListings* listings) {
  // The state starts as badName, so the early returns for refused names and overlong components
  // need not set it.
  DosPath path;
  if (name.empty() || holdsRefusedCharacter(name)) return path;
  std::string current;
  std::string_view rest = name;
  if (hasDrive(name)) {
    const auto drive = drives.find(asciiUpper(name[0]));
    if (drive == drives.end()) {
      path.state = DosPath::State::unmappedDrive;
      return path;
    }
    current = drive->second;
    // The separator after a drive makes no difference, because components drops it: "C:DIR" and
    // "C:\DIR" both start at the mapped folder.
    rest.remove_prefix(2);
  } else if (isSeparator(name[0])) {
    current = "/";
  }
  const auto parts = components(rest);
  for (auto part : parts) {
    // Checked before the walk, since the host's error for an overlong name would otherwise be
    // raised by lookUp instead of giving a bad name.
    if (part.size() > NAME_MAX) return path;
  }
  // Only a drive, separators or both were given, as in "C:" or "\", so the start folder is itself
  // the result.
  if (parts.empty()) {
    path.host = current.empty() ? "." : current;
    path.folder = path.host;
    struct stat info {};
    if (hostStat(path.host, info) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) raiseHostError(errno, address, HostObject::folder);
      path.state = DosPath::State::missingFolder;
    } else {
      path.state = stateOf(info);
      path.device = info.st_dev;
      path.inode = info.st_ino;
    }
    return path;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    std::string found;
    struct stat info {};
    const bool exists = lookUp(current, parts[i], address, found, info, listings);
    if (last) {
      path.folder = current.empty() ? "." : current;
      path.host = found;
      path.state = exists ? stateOf(info) : DosPath::State::missing;
      path.size = static_cast<std::uint64_t>(info.st_size);
      path.mode = info.st_mode & 07777;
      path.device = info.st_dev;
      path.inode = info.st_ino;
      return path;
    }
    // An ordinary file in the middle of a path counts as a missing folder. The remaining parts are
    // appended unresolved: "A\B\C" without A gives the host path "A/B/C".
    if (!exists || !S_ISDIR(info.st_mode)) {
      path.state = DosPath::State::missingFolder;
      path.host = found;
      for (std::size_t j = i + 1; j < parts.size(); ++j) path.host = join(path.host, parts[j]);
      return path;
    }
    current = found;
  }
  return path;
}

namespace {

// The cases have no break because raiseError does not return; the states left over are for the
// caller to judge.
void raiseUnlessNamed(const DosPath& path, int address) {
  switch (path.state) {
    case DosPath::State::badName:
      raiseError(err::badFileName, address);
    case DosPath::State::unmappedDrive:
      raiseError(err::deviceUnavailable, address);
    case DosPath::State::missingFolder:
      raiseError(err::pathNotFound, address);
    default:
      return;
  }
}

}  // namespace

// A device passes as an existing file.
void requireExistingFile(const DosPath& path, int address) {
  raiseUnlessNamed(path, address);
  if (path.state == DosPath::State::missing) raiseError(err::fileNotFound, address);
  if (path.state == DosPath::State::folder) raiseError(err::pathFileAccessError, address);
}

// A missing last component is accepted, and so are an existing file and a device.
void requireCreatableFile(const DosPath& path, int address) {
  raiseUnlessNamed(path, address);
  if (path.state == DosPath::State::folder) raiseError(err::pathFileAccessError, address);
}

void requireFolder(const DosPath& path, int address) {
  raiseUnlessNamed(path, address);
  if (path.state != DosPath::State::folder) raiseError(err::pathNotFound, address);
}

std::string confinedName(std::string name, int address) {
  std::string_view rest = name;
  // The drive is removed first so that ".." is also caught in "C:..\X". Only a whole component
  // counts, so "..X" passes.
  if (hasDrive(rest)) {
    rest.remove_prefix(2);
  } else if (!rest.empty() && isSeparator(rest[0])) {
    raiseError(err::pathNotFound, address);
  }
  for (const auto part : components(rest)) {
    if (part == "..") raiseError(err::pathNotFound, address);
  }
  return name;
}

SplitName splitLastComponent(std::string_view name) {
  std::size_t cut = 0;
  if (hasDrive(name)) cut = 2;
  // The cut moves past each separator: "C:\DIR\*.TXT" goes from 2 to 3 to 7, leaving "C:\DIR\" and
  // "*.TXT". Both halves are views into the name given.
  for (std::size_t i = cut; i < name.size(); ++i) {
    if (isSeparator(name[i])) cut = i + 1;
  }
  return {name.substr(0, cut), name.substr(cut)};
}

}  // namespace pc
