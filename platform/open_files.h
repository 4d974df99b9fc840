#pragma once
// The files the program holds open through the DOS file services, by their identity on disk, so
// that deleting, renaming or opening for output a file that is open can be refused with 55
// ("file already open"), as DOS refuses it. Safe from several threads (the split writes its
// sub-files from a helper thread).

#include <sys/types.h>

namespace pc {

// Notes the file open on `fd`; a handle whose file cannot be looked at is not noted.
void noteOpenFile(int fd);
// Forgets `fd` (called for every handle closed); handles never noted are ignored.
void forgetOpenFile(int fd);
bool isOpenFile(dev_t device, ino_t inode);
// The identity noted for `fd`; false when it is not noted.
bool openFileIdentity(int fd, dev_t& device, ino_t& inode);

}  // namespace pc
