#include "platform/open_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace pc {

namespace {

struct OpenFile {
  int fd;
  dev_t device;
  ino_t inode;
};

std::vector<OpenFile>& openFiles() {
  static std::vector<OpenFile> files;
  return files;
}

// The split's writer thread opens and closes sub-files while the run looks names up.
std::mutex& openFilesLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void noteOpenFile(int fd) {
  // Not a host operation of its own for fault injection: the open it follows was one.
  struct stat info {};
  if (::fstat(fd, &info) != 0) return;
  const std::lock_guard<std::mutex> held(openFilesLock());
  std::erase_if(openFiles(), [fd](const OpenFile& file) { return file.fd == fd; });
  openFiles().push_back({fd, info.st_dev, info.st_ino});
}

void forgetOpenFile(int fd) {
  const std::lock_guard<std::mutex> held(openFilesLock());
  std::erase_if(openFiles(), [fd](const OpenFile& file) { return file.fd == fd; });
}

bool openFileIdentity(int fd, dev_t& device, ino_t& inode) {
  const std::lock_guard<std::mutex> held(openFilesLock());
  const auto& files = openFiles();
  const auto found = std::find_if(files.begin(), files.end(),
                                  [fd](const OpenFile& file) { return file.fd == fd; });
  if (found == files.end()) return false;
  device = found->device;
  inode = found->inode;
  return true;
}

bool isOpenFile(dev_t device, ino_t inode) {
  const std::lock_guard<std::mutex> held(openFilesLock());
  const auto& files = openFiles();
  return std::any_of(files.begin(), files.end(), [&](const OpenFile& file) {
    return file.device == device && file.inode == inode;
  });
}

}  // namespace pc
