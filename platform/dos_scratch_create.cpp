// Scratch files are created exclusively and never through a link, so that a name planted in a
// folder that others may write to (a link to a file elsewhere, a dangling link) can never make
// the program write outside that folder.
#include <fcntl.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/open_files.h"
#include "platform/run_time_error.h"
#include "platform/scratch_files.h"
#include "platform/scratch_names.h"

namespace pc {

namespace {

// Enough for a name that another process keeps planting anew to be given up on.
constexpr int createAttempts = 100;

// A new file at `path`: what has the name is removed (a link itself, never what it points
// to) and the file created with O_EXCL | O_NOFOLLOW, which no link can redirect.
int createAnew(const DosPath& path, int flags, int address, mode_t mode = 0666) {
  requireCreatableFile(path, address);
  if (path.state == DosPath::State::device) raiseError(err::pathFileAccessError, address);
  if (path.state == DosPath::State::file && isOpenFile(path.device, path.inode))
    raiseError(err::fileAlreadyOpen, address);
  for (int attempt = 1;; ++attempt) {
    const int fd = hostOpen(path.host, flags | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (fd >= 0) {
      noteOpenFile(fd);
      return fd;
    }
    if (errno != EEXIST || attempt == createAttempts) raiseHostError(errno, address);
    struct stat info {};
    if (hostLstat(path.host, info) != 0) {
      if (errno == ENOENT) continue;
      raiseHostError(errno, address);
    }
    if (S_ISDIR(info.st_mode)) raiseError(err::pathFileAccessError, address);
    if (hostUnlink(path.host) != 0 && errno != ENOENT) raiseHostError(errno, address);
  }
}

// Opens a scratch file for appending, never through a link.
int openForAppending(const std::string& host) {
  const int fd = hostOpen(host, O_WRONLY | O_APPEND | O_NOFOLLOW);
  if (fd < 0) raiseHostError(errno, addr::appendOutput);
  noteOpenFile(fd);
  return fd;
}

// Registers the file before it is created; gives the registration up when it is not.
template <typename Make>
auto createRegistered(const DosPath& path, std::string_view name, Make make) {
  const std::string family = ownPartNamePrefix();
  const bool inFamily = splitLastComponent(name).lastComponent.starts_with(family);
  if (inFamily) {
    scratch_files::addFamily(path.folder, family);
    return make();
  }
  scratch_files::add(path.host);
  try {
    return make();
  } catch (...) {
    scratch_files::forget(path.host);
    throw;
  }
}

}  // namespace

std::unique_ptr<TextOutput> DosFiles::createScratch(std::string_view name, mode_t mode,
                                                    ScratchPlace* place) {
  const DosPath path = resolveDosPath(name, drives_, addr::createOutput);
  // Other bits are given when the file is put in place: the file is opened again to be written.
  const mode_t madeWith = (mode & 07600) == 0600 ? mode : 0666;
  return createRegistered(path, name, [&] {
    const int fd = createAnew(path, O_WRONLY, addr::createOutput, madeWith);
    if (place != nullptr) {
      *place = {path.host};
      openFileIdentity(fd, place->device, place->inode);
    }
    return makeTextOutput(fd);
  });
}

std::unique_ptr<RandomFile> DosFiles::createScratchRandom(std::string_view name, int recordLength) {
  if (recordLength < 1) raiseError(err::illegalFunctionCall, addr::openRandom);
  const DosPath path = resolveDosPath(name, drives_, addr::openRandom);
  return createRegistered(path, name, [&] {
    return makeRandomFile(createAnew(path, O_RDWR, addr::openRandom), recordLength);
  });
}

std::unique_ptr<TextOutput> DosFiles::appendScratch(std::string_view name) {
  const DosPath path = resolveDosPath(name, drives_, addr::appendOutput);
  requireExistingFile(path, addr::appendOutput);
  return makeTextOutput(openForAppending(path.host));
}

// The process's own file at the path it was created at: a missing file, a folder or a link
// there fails to open as it would by name, and the identity check refuses another file.
std::unique_ptr<TextOutput> DosFiles::appendScratch(const ScratchPlace& place) {
  const int fd = openForAppending(place.host);
  dev_t device = 0;
  ino_t inode = 0;
  if (!openFileIdentity(fd, device, inode) || device != place.device || inode != place.inode) {
    hostClose(fd);
    raiseError(err::fileNotFound, addr::appendOutput);
  }
  return makeTextOutput(fd);
}

}  // namespace pc
