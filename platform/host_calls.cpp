/*
 * Puts a thin layer over the system calls: a wrapper first asks injected() whether the operation
 * must fail, and if so returns -1 without touching the file system. Opens, reads, writes and fsync
 * then go through retried(). The closes differ, as they release the handle even under an injected
 * fault, and the hint functions skip the fault count.
 */
#include "platform/host_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/host_faults.h"
#include "platform/open_files.h"

namespace pc {

namespace {

// True when an injected fault takes this operation's place (errno is set).
bool injected() {
  // Asking also counts the operation, so a wrapper asks once for each call it makes, even when no
  // fault is armed.
  const int error = hostfaults::nextOperationFault();
  if (error == 0) return false;
  errno = error;
  return true;
}

// Runs after the fault check, so a call restarted on EINTR still counts as one operation.
template <typename Call>
auto retried(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

// `noted`: the handle may be one of the open files the DOS file services note.
int closeCounted(int fd, bool noted) {
  const bool fault = injected();
  // The injected errno must outlive the calls below, which may change it.
  const int saved = errno;
  // Done before the close: afterwards the system may hand the same number to a new file.
  if (noted) forgetOpenFile(fd);
  // Linux releases the handle even when close() fails (EINTR included): never retry it.
  const int result = ::close(fd);
  if (fault) {
    errno = saved;
    return -1;
  }
  return result == -1 && errno == EINTR ? 0 : result;
}

}  // namespace

int hostStat(const std::string& path, struct stat& info) {
  if (injected()) return -1;
  return ::stat(path.c_str(), &info);
}

int hostFstat(int fd, struct stat& info) {
  if (injected()) return -1;
  return ::fstat(fd, &info);
}

int hostOpen(const std::string& path, int flags, mode_t mode) {
  if (injected()) return -1;
  return retried([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
}

ssize_t hostRead(int fd, void* buffer, std::size_t count) {
  if (injected()) return -1;
  return retried([&] { return ::read(fd, buffer, count); });
}

ssize_t hostPread(int fd, void* buffer, std::size_t count, off_t offset) {
  if (injected()) return -1;
  return retried([&] { return ::pread(fd, buffer, count, offset); });
}

ssize_t hostWrite(int fd, const void* bytes, std::size_t count) {
  if (injected()) return -1;
  return retried([&] { return ::write(fd, bytes, count); });
}

ssize_t hostPwrite(int fd, const void* bytes, std::size_t count, off_t offset) {
  if (injected()) return -1;
  return retried([&] { return ::pwrite(fd, bytes, count, offset); });
}

// A short write goes on where it stopped: 10 bytes at offset 100, of which 4 are taken, leave 6
// for offset 104. Each round counts as an operation, so a fault can strike midway, with the
// earlier bytes already written.
int hostWriteAll(int fd, const char* bytes, std::size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t written =
        offset < 0 ? hostWrite(fd, bytes, count) : hostPwrite(fd, bytes, count, offset);
    if (written < 0) return -1;
    if (written == 0) {
      errno = ENOSPC;
      return -1;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
    if (offset >= 0) offset += written;
  }
  return 0;
}

int hostWriteAllGathered(int fd, std::vector<iovec>& pieces) {
  std::size_t first = 0;
  while (first < pieces.size()) {
    // Empty pieces are passed over here, since a gathered write of nothing else would return 0 and
    // be taken for a full disk.
    if (pieces[first].iov_len == 0) {
      ++first;
      continue;
    }
    if (injected()) return -1;
    // writev refuses more than IOV_MAX pieces at once; the rest wait for the next round.
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
    auto written = retried([&] { return ::writev(fd, pieces.data() + first, count); });
    if (written < 0) return -1;
    if (written == 0) {
      errno = ENOSPC;
      return -1;
    }
    // A short write: the pieces it took are passed over, the one it ended in is cut.
    for (; first < pieces.size() && written > 0; ++first) {
      // With pieces of 3 and 5 bytes and 4 written, the first is used up and the second keeps its
      // last 4 bytes.
      const auto taken = std::min(static_cast<std::size_t>(written), pieces[first].iov_len);
      pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + taken;
      pieces[first].iov_len -= taken;
      written -= static_cast<ssize_t>(taken);
      if (pieces[first].iov_len > 0) break;
    }
  }
  return 0;
}

int hostFsync(int fd) {
  if (injected()) return -1;
  return retried([&] { return ::fsync(fd); });
}

void hostStartWriteback(int fd, std::size_t bytes) {
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  if (end < 0 || bytes == 0) return;
  // The range cannot start before the file: at position 100, a hint for 300 bytes covers the first
  // 100.
  const off_t length = std::min(end, static_cast<off_t>(bytes));
  ::sync_file_range(fd, end - length, length, SYNC_FILE_RANGE_WRITE);
}

int hostFchmod(int fd, mode_t mode) {
  if (injected()) return -1;
  return ::fchmod(fd, mode);
}

int hostClose(int fd) {
  return closeCounted(fd, true);
}

int hostCloseHeld(int fd) {
  return closeCounted(fd, false);
}

int hostUnlink(const std::string& path) {
  if (injected()) return -1;
  return ::unlink(path.c_str());
}

int hostRename(const std::string& from, const std::string& to) {
  if (injected()) return -1;
  return ::rename(from.c_str(), to.c_str());
}

// The kernel checks for an existing `to` and renames in one step, so no other process can create
// it in between; if it exists, the call fails with EEXIST.
int hostRenameNoReplace(const std::string& from, const std::string& to) {
  if (injected()) return -1;
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int hostLink(const std::string& from, const std::string& to) {
  if (injected()) return -1;
  return ::link(from.c_str(), to.c_str());
}

int hostListFolder(const std::string& path, std::vector<std::string>& names) {
  if (injected()) return -1;
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return -1;
  names.clear();
  // readdir returns null both at the end and on an error; only errno, cleared before each call,
  // tells them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
    errno = 0;
  }
  // Saved because closedir may change errno.
  const int readError = errno;
  ::closedir(folder);
  if (readError != 0) {
    errno = readError;
    return -1;
  }
  return 0;
}

int hostLstat(const std::string& path, struct stat& info) {
  if (injected()) return -1;
  return ::lstat(path.c_str(), &info);
}

int hostSyncfs(int fd) {
  if (injected()) return -1;
  return ::syncfs(fd);
}

int hostOpenHintFolder(const std::string& folder) {
  return retried([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

void hostCloseHintFolder(int fd) {
  ::close(fd);
}

void hostWriteOutFileSystem(int fd) {
  ::syncfs(fd);
}

}  // namespace pc
