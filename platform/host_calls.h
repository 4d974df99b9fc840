#pragma once
// The host's file system calls as the DOS file services use them: each call counts as one host
// operation for fault injection (platform/host_faults.h), retries on EINTR, opens with
// O_CLOEXEC, and reports failure POSIX-style (-1 with errno set).

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <string>
#include <vector>

namespace pc {

int hostStat(const std::string& path, struct stat& info);
int hostFstat(int fd, struct stat& info);
int hostOpen(const std::string& path, int flags, mode_t mode = 0666);
ssize_t hostRead(int fd, void* buffer, std::size_t count);
ssize_t hostPread(int fd, void* buffer, std::size_t count, off_t offset);
ssize_t hostWrite(int fd, const void* bytes, std::size_t count);
ssize_t hostPwrite(int fd, const void* bytes, std::size_t count, off_t offset);
// Writes every byte, at `offset` or (offset < 0) at the file position; a write that takes no
// byte counts as a full disk (ENOSPC), as DOS reports a short write.
int hostWriteAll(int fd, const char* bytes, std::size_t count, off_t offset = -1);
// Writes every byte of `pieces`, in order, at the file position, gathered into as few writes as
// the host takes; as hostWriteAll, a write that takes no byte counts as a full disk. The pieces
// are used up on the way.
int hostWriteAllGathered(int fd, std::vector<iovec>& pieces);
int hostFsync(int fd);
// Starts the writing to disk of the last `bytes` before the file position, without waiting for
// it. A hint, so not a host operation for fault injection, and its failure is of no consequence.
void hostStartWriteback(int fd, std::size_t bytes);
int hostFchmod(int fd, mode_t mode);
// Always releases the handle; -1 when the close reported an error.
int hostClose(int fd);
// As hostClose, for a handle the host layer holds for itself, never one of the DOS file
// services' open files (platform/open_files.h): safe from any thread.
int hostCloseHeld(int fd);
int hostUnlink(const std::string& path);
int hostRename(const std::string& from, const std::string& to);
int hostRenameNoReplace(const std::string& from, const std::string& to);
int hostLink(const std::string& from, const std::string& to);
// The names in a folder, "." and ".." left out.
int hostListFolder(const std::string& path, std::vector<std::string>& names);
// The status of the path itself, a symbolic link not followed.
int hostLstat(const std::string& path, struct stat& info);
// Writes out every file of the file system that holds `fd`.
int hostSyncfs(int fd);
// For hints that may come from a helper thread (platform/background_writeback.h): a handle on
// the host folder `folder` (-1 when there is none), its release, and the writing out of every
// file of the file system that holds it, waiting for it. None is a host operation for fault
// injection, so they leave the count of the calls around them as it was; a failure is of no
// consequence.
int hostOpenHintFolder(const std::string& folder);
void hostCloseHintFolder(int fd);
void hostWriteOutFileSystem(int fd);

}  // namespace pc
