#pragma once
// Copies between host files without passing the bytes through the program where the host allows:
// copy_file_range moves them inside the kernel (on some file systems it only shares the blocks).
// A host that refuses it for two files (another file system, a kernel or file system without it)
// gets a plain read and write through a buffer from then on. Each call counts as one host
// operation for fault injection (platform/host_faults.h).

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace pc {

class HostCopy {
 public:
  // Copies up to `count` bytes of `from`, starting at `offset`, to the file position of `to`;
  // `offset` moves past them. Returns the bytes copied (0 at the end of `from`), or -1 with errno
  // set; a short copy is no error (a write that takes no byte counts as a full disk).
  ssize_t copy(int from, off_t& offset, int to, std::size_t count);

 private:
  ssize_t readAndWrite(int from, off_t& offset, int to, std::size_t count);

  bool inKernel_ = true;
  std::vector<char> buffer_;
};

}  // namespace pc
