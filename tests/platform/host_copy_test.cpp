// Copies between host files: inside the kernel, or by read and write where the host refuses
// that, with the same bytes either way; other failures are reported.
#include "platform/host_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dos_test_folder.h"
#include "platform/host_faults.h"

namespace {

using HostCopyTest = DosTestFolder;

std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

// Copies `source` from `offset` to the end after what `target` holds, in blocks of 1 MiB.
ssize_t copyRest(const std::string& source, off_t offset, const std::string& target) {
  const int from = open(source.c_str(), O_RDONLY);
  const int to = open(target.c_str(), O_WRONLY);
  lseek(to, 0, SEEK_END);
  pc::HostCopy copier;
  ssize_t total = 0;
  for (;;) {
    const ssize_t got = copier.copy(from, offset, to, 1024 * 1024);
    if (got <= 0) {
      total = got < 0 ? got : total;
      break;
    }
    total += got;
  }
  const int error = errno;
  close(from);
  close(to);
  errno = error;
  return total;
}

TEST_F(HostCopyTest, TheBytesAreTheSameInTheKernelAndWhereTheHostRefusesIt) {
  const std::string bytes = pattern(3 * 1024 * 1024 + 17);
  put("source", bytes);
  for (const int refusal : {0, EXDEV, ENOSYS, EINVAL, EOPNOTSUPP}) {
    SCOPED_TRACE(refusal);
    put("target", "HEAD");
    if (refusal != 0) pc::hostfaults::failAfter(0, refusal);  // the first copy in the kernel
    EXPECT_EQ(copyRest("source", 100, "target"), static_cast<ssize_t>(bytes.size() - 100));
    EXPECT_EQ(pc::hostfaults::fired(), refusal != 0);
    pc::hostfaults::clear();
    EXPECT_TRUE(contents("target") == "HEAD" + bytes.substr(100));
  }
}

TEST_F(HostCopyTest, AFailureIsReportedInTheKernelAndInTheReadAfterARefusal) {
  put("source", pattern(100000));
  struct Case {
    const char* what;
    int errorNumber;
    bool persistent;  // the refusal is followed by a failing read
  };
  for (const Case c : {Case{"a disk error in the kernel", EIO, false},
                       Case{"the read after a refusal", EXDEV, true}}) {
    SCOPED_TRACE(c.what);
    put("target", "");
    pc::hostfaults::failAfter(0, c.errorNumber, c.persistent);
    errno = 0;
    const ssize_t result = copyRest("source", 0, "target");
    const int error = errno;
    pc::hostfaults::clear();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(error, c.errorNumber);
  }
}

}  // namespace
