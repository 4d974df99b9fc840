/*
 * Carries out DOS file operations on the host's disk. Operations on a name resolve it afresh
 * through the drive map, check the state found, and then make the host call, turning its failure
 * into a run-time error with the operation's address. openExisting and openCreating note the
 * descriptors they open, and requireNotOpen consults that record before a file is deleted, renamed
 * or opened for output. The drive map is the only state an object holds.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>

#include "platform/dos_path.h"
#include "platform/dos_pattern.h"
#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/open_files.h"
#include "platform/run_time_error.h"
#include "platform/scratch_files.h"
#include "platform/settings.h"

namespace pc {

namespace {

// A file the program holds open may not be deleted, renamed or opened for output.
void requireNotOpen(const DosPath& path, int address) {
  // Device and inode are compared, not the name, so a file open under another hard link or
  // spelling is found too. A path in any other state passes.
  if (path.state == DosPath::State::file && isOpenFile(path.device, path.inode))
    raiseError(err::fileAlreadyOpen, address);
}

// Opens an existing file (not a folder) for reading.
int openExisting(const DosPath& path, int flags, int address) {
  requireExistingFile(path, address);
  const int fd = hostOpen(path.host, flags);
  if (fd < 0) raiseHostError(errno, address);
  noteOpenFile(fd);
  return fd;
}

// Opens a file for output, created when missing.
int openCreating(const DosPath& path, int flags, int address) {
  requireCreatableFile(path, address);
  // Both checks come before the open because O_TRUNC in the flags would empty the file at once,
  // even if an error followed.
  requireNotOpen(path, address);
  const int fd = hostOpen(path.host, flags | O_CREAT);
  if (fd < 0) raiseHostError(errno, address);
  noteOpenFile(fd);
  return fd;
}

// A directory search: a folder that may not be searched hides what it holds.
DosPath::State searchState(std::string_view name, const DriveMap& drives) {
  try {
    return resolveDosPath(name, drives, addr::findFiles).state;
  } catch (const RunTimeError& error) {
    // Only an unsearchable folder is turned into a state, so exists() and folderExists() answer
    // false for it; other errors go on to the caller.
    if (error.code == err::pathFileAccessError) return DosPath::State::missingFolder;
    throw;
  }
}

bool isHidden(std::string_view name) {
  return !name.empty() && name[0] == '.';
}

}  // namespace

DosFiles::DosFiles() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("KORVANE_DRIVE_") + letter;
    if (auto folder = setting(name.c_str())) mapDrive(letter, *folder);
  }
}

DosFiles::~DosFiles() = default;

void DosFiles::mapDrive(char letter, std::string hostFolder) {
  // toupper needs a value in the unsigned char range, since a negative char is undefined there.
  // Mapping a letter again replaces its folder.
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] =
      std::move(hostFolder);
}

bool DosFiles::exists(std::string_view name) {
  return searchState(name, drives_) == DosPath::State::file;
}

bool DosFiles::folderExists(std::string_view name) {
  return searchState(name, drives_) == DosPath::State::folder;
}

std::uint64_t DosFiles::length(std::string_view name) {
  const DosPath path = resolveDosPath(name, drives_, addr::fileLength);
  requireExistingFile(path, addr::fileLength);
  return path.size;
}

std::unique_ptr<TextInput> DosFiles::openInput(std::string_view name, bool stopAtByte26) {
  const DosPath path = resolveDosPath(name, drives_, addr::openInput);
  return makeTextInput(openExisting(path, O_RDONLY, addr::openInput), stopAtByte26);
}

namespace {

// The length of the open file `fd`; closes it when that cannot be told.
std::uint64_t lengthOfOpened(int fd) {
  struct stat info {};
  if (hostFstat(fd, info) != 0) {
    // errno is saved first, since closing may change it before the error is raised.
    const int error = errno;
    hostClose(fd);
    raiseHostError(error, addr::openInput);
  }
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace

std::unique_ptr<ReverseTextInput> DosFiles::openReverseInput(std::string_view name, LineCut cut,
                                                             std::size_t blockBytes) {
  const DosPath path = resolveDosPath(name, drives_, addr::openInput);
  const int fd = openExisting(path, O_RDONLY, addr::openInput);
  return makeReverseTextInput(fd, lengthOfOpened(fd), cut, blockBytes);
}

void DosFiles::forEachLineBeginningWith(std::string_view name, std::string_view mark, LineCut cut,
                                        const std::function<void(const CutLine&)>& take,
                                        std::size_t blockBytes) {
  const DosPath path = resolveDosPath(name, drives_, addr::openInput);
  const int fd = openExisting(path, O_RDONLY, addr::openInput);
  const std::uint64_t end = lengthOfOpened(fd);
  // The descriptor stays this function's own during the search, so it is closed on both ways out,
  // also when `take` throws. The error then goes on unchanged.
  try {
    findLinesBeginningWith(fd, end, mark, cut, take, blockBytes);
  } catch (...) {
    hostClose(fd);
    throw;
  }
  hostClose(fd);
}

std::unique_ptr<TextOutput> DosFiles::createOutput(std::string_view name) {
  const DosPath path = resolveDosPath(name, drives_, addr::createOutput);
  return makeTextOutput(openCreating(path, O_WRONLY | O_TRUNC, addr::createOutput));
}

std::unique_ptr<TextOutput> DosFiles::appendOutput(std::string_view name) {
  const DosPath path = resolveDosPath(name, drives_, addr::appendOutput);
  return makeTextOutput(openCreating(path, O_WRONLY | O_APPEND, addr::appendOutput));
}

std::unique_ptr<RandomFile> DosFiles::openRandom(std::string_view name, int recordLength) {
  // Checked before the file is opened, so a bad length cannot create an empty file.
  if (recordLength < 1) raiseError(err::illegalFunctionCall, addr::openRandom);
  const DosPath path = resolveDosPath(name, drives_, addr::openRandom);
  return makeRandomFile(openCreating(path, O_RDWR, addr::openRandom), recordLength);
}

std::unique_ptr<BinaryInput> DosFiles::openBinary(std::string_view name) {
  const DosPath path = resolveDosPath(name, drives_, addr::openBinary);
  return makeBinaryInput(openExisting(path, O_RDONLY, addr::openBinary));
}

std::unique_ptr<Replacement> DosFiles::createReplacement(std::string_view name) {
  const DosPath target = resolveDosPath(name, drives_, addr::createOutput);
  requireCreatableFile(target, addr::createOutput);
  if (target.state == DosPath::State::device) {
    raiseError(err::pathFileAccessError, addr::createOutput);
  }
  const bool replacing = target.state == DosPath::State::file;
  struct stat old {};
  // The old mode serves twice: for the read-only test below and for the new version's permissions.
  // Mode 0444 & 0222 is 0, so that file is refused; 0464 leaves 0020 and passes.
  if (replacing && hostStat(target.host, old) != 0) raiseHostError(errno, addr::createOutput);
  // A file without a write bit is read-only, as DOS's attribute: DOS refuses to write it, for
  // whoever runs the program.
  if (replacing && (old.st_mode & 0222) == 0)
    raiseError(err::pathFileAccessError, addr::createOutput);
  std::string temporary;
  const int fd = createReplacementFile(target.host, target.folder, temporary);
  // fchmod is not subject to the umask, so the new version gets the old bits exactly: 0664 stays
  // 0664 under a umask of 022. Without an old file the mode from creation stays.
  if (replacing && hostFchmod(fd, old.st_mode & 07777) != 0) {
    // No Replacement holds the temporary file yet, so it must be closed and removed here.
    const int error = errno;
    hostClose(fd);
    hostUnlink(temporary);
    raiseHostError(error, addr::createOutput);
  }
  return makeReplacement(fd, std::move(temporary), target.host, target.folder);
}

void DosFiles::removeAbandonedReplacements(std::string_view name) {
  const std::string_view folderPart = splitLastComponent(name).folderPart;
  if (folderPart.empty()) {
    removeEndedReplacements(".");
    return;
  }
  try {
    const DosPath folder = resolveDosPath(folderPart, drives_, addr::findFiles);
    if (folder.state == DosPath::State::folder) removeEndedReplacements(folder.host);
  } catch (const RunTimeError&) {
    // A folder that cannot be reached holds nothing to remove.
  }
}

void DosFiles::remove(std::string_view name) {
  const DosPath path = resolveDosPath(name, drives_, addr::deleteFile);
  requireExistingFile(path, addr::deleteFile);
  if (path.state != DosPath::State::file) raiseError(err::pathFileAccessError, addr::deleteFile);
  // The host would let an open file be unlinked, so the DOS refusal has to come from this check.
  requireNotOpen(path, addr::deleteFile);
  if (hostUnlink(path.host) != 0) raiseHostError(errno, addr::deleteFile);
}

std::vector<std::string> DosFiles::findMatching(std::string_view pattern) {
  if (pattern.empty()) raiseError(err::badFileName, addr::findFiles);
  const auto [folderPart, wanted] = splitLastComponent(pattern);
  std::string folder = ".";
  if (!folderPart.empty()) {
    const DosPath path = resolveDosPath(folderPart, drives_, addr::findFiles);
    requireFolder(path, addr::findFiles);
    folder = path.host;
  }
  std::vector<std::string> names;
  if (hostListFolder(folder, names) != 0)
    raiseHostError(errno, addr::findFiles, HostObject::folder);
  std::vector<std::string> found;
  for (const auto& name : names) {
    // Names starting with a dot are listed only if the pattern starts with one: "*" passes over
    // ".profile", ".*" can find it. Scratch names are left out in either case.
    if ((isHidden(name) && !isHidden(wanted)) || isScratchName(name)) continue;
    if (!matchesDosPattern(wanted, name)) continue;
    struct stat info {};
    const std::string host = folder == "/" ? "/" + name : folder + "/" + name;
    // A name whose stat fails, for instance a file deleted since the listing, is left out rather
    // than reported.
    if (hostStat(host, info) == 0 && S_ISREG(info.st_mode)) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  // The folder part is put back as the caller wrote it, its separator included: "DATA\" and
  // "A.TXT" give "DATA\A.TXT". The same prefix on each name keeps the sorted order.
  for (auto& name : found) name.insert(0, folderPart);
  return found;
}

void DosFiles::rename(std::string_view from, std::string_view to) {
  const DosPath source = resolveDosPath(from, drives_, addr::renameFile);
  requireExistingFile(source, addr::renameFile);
  requireNotOpen(source, addr::renameFile);
  const DosPath target = resolveDosPath(to, drives_, addr::renameFile);
  if (target.state == DosPath::State::file || target.state == DosPath::State::folder ||
      target.state == DosPath::State::device) {
    raiseError(err::fileAlreadyExists, addr::renameFile);
  }
  requireCreatableFile(target, addr::renameFile);
  // The look-up above can be outdated by now, so the host itself is asked to refuse an existing
  // target.
  if (hostRenameNoReplace(source.host, target.host) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) raiseHostError(errno, addr::renameFile);
  // A file system without an exclusive rename: a hard link cannot overwrite either.
  if (hostLink(source.host, target.host) != 0) raiseHostError(errno, addr::renameFile);
  // After the link the file has both names. If the old one cannot be removed, the new one is taken
  // away again to undo the rename.
  if (hostUnlink(source.host) != 0) {
    const int error = errno;
    hostUnlink(target.host);
    raiseHostError(error, addr::renameFile);
  }
}

void DosFiles::forgetScratch(std::string_view name) {
  try {
    scratch_files::forget(hostPath(name));
  } catch (const RunTimeError&) {
    // A name that resolves to no path was never registered.
  }
}

std::string DosFiles::hostPath(std::string_view name) {
  // A missing file still gives a path, since nothing here requires it to exist; a bad name or an
  // unmapped drive raises.
  const DosPath path = resolveDosPath(name, drives_, addr::openInput);
  if (path.state == DosPath::State::badName) raiseError(err::badFileName, addr::openInput);
  if (path.state == DosPath::State::unmappedDrive) {
    raiseError(err::deviceUnavailable, addr::openInput);
  }
  return path.host;
}

bool DosFiles::sameFile(std::string_view first, std::string_view second) {
  const DosPath a = resolveDosPath(first, drives_, addr::findFiles);
  const DosPath b = resolveDosPath(second, drives_, addr::findFiles);
  if (a.state != DosPath::State::file || b.state != DosPath::State::file) return false;
  struct stat infoA {
  }, infoB{};
  if (hostStat(a.host, infoA) != 0 || hostStat(b.host, infoB) != 0) return false;
  // An inode number is unique only within its file system, so the device must match too. Two hard
  // links to one file therefore count as the same.
  return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

bool DosFiles::sameFolder(std::string_view first, std::string_view second) {
  const DosPath a = resolveDosPath(first.empty() ? "." : first, drives_, addr::findFiles);
  const DosPath b = resolveDosPath(second.empty() ? "." : second, drives_, addr::findFiles);
  return a.state == DosPath::State::folder && b.state == DosPath::State::folder &&
         a.device == b.device && a.inode == b.inode;
}

int DosFiles::openFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  // Limits too large for an int, no limit included, are given as INT_MAX.
  return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > INT_MAX
             ? INT_MAX
             : static_cast<int>(limit.rlim_cur);
}

void DosFiles::raiseOpenFileLimit(int count) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) raiseError(err::tooManyFiles, addr::handleLimit);
  // A negative count becomes 0, which any limit meets, instead of wrapping to a huge unsigned
  // value.
  const rlim_t wanted = count < 0 ? 0 : static_cast<rlim_t>(count);
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return;
  const rlim_t reachable =
      limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  limit.rlim_cur = reachable;
  // The limit is raised as far as it goes even when that is not enough: with soft 1024, hard 2048
  // and count 4096, it is set to 2048 and then the error is raised.
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || reachable < wanted) {
    raiseError(err::tooManyFiles, addr::handleLimit);
  }
}

}  // namespace pc
