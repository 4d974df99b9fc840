// The writer of standard output on real handles: when its bytes reach the handle, how a failed
// write, a failed close and a handle the process was started without end up, and that such a
// handle's number is never given to a file the program opens.
#include "platform/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "child_process.h"
#include "platform/host_faults.h"
#include "support/scratch_folder.h"

namespace {

// What the pipe holds now, without waiting.
std::string waiting(int fd) {
  std::string bytes;
  char chunk[256];
  ssize_t n;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(n));
  return bytes;
}

TEST(StandardOutput, EachLineGoesOutAsItEndsAndBlocksWhenFlushed) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
  pc::StandardOutput out(ends[1]);
  out.writeLine("master MASTER.DIR: 29 records");
  EXPECT_EQ(waiting(ends[0]), "master MASTER.DIR: 29 records\n");
  out.blocks().append("A.DIR:1:hit");
  out.blocks().endLine();
  EXPECT_EQ(waiting(ends[0]), "") << "block output waits for its block to fill";
  out.writeLine("");
  EXPECT_EQ(waiting(ends[0]), "A.DIR:1:hit\n\n") << "a line takes what was held before it";
  out.blocks().append("held to the end");
  EXPECT_EQ(out.close(), std::nullopt);
  EXPECT_EQ(waiting(ends[0]), "held to the end");
  EXPECT_EQ(::read(ends[0], nullptr, 0), 0) << "the close ends the pipe";
  ::close(ends[0]);
}

TEST(StandardOutput, TheFirstFailureIsNamedAtTheCloseAndLaterOutputIsDropped) {
  ScratchFolder folder;
  ScratchFolder::write("report.txt", "");
  struct Case {
    const char* name;
    int flags;
    long faultAfter;  // host operations before an injected EIO; -1 for none
    std::string failure;
  };
  const Case cases[] = {
      {"/dev/full", O_WRONLY, -1, "write error: No space left on device"},
      {"report.txt", O_RDONLY, -1, "write error: Bad file descriptor"},  // as a closed handle
      {"report.txt", O_WRONLY | O_TRUNC, 1, "write error: Input/output error"},  // 2nd write
      {"report.txt", O_WRONLY | O_TRUNC, 3, "write error: Input/output error"},  // the close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.faultAfter));
    const int fd = ::open(c.name, c.flags);
    ASSERT_GE(fd, 0);
    pc::StandardOutput out(fd);
    if (c.faultAfter >= 0) pc::hostfaults::failAfter(c.faultAfter, EIO);
    out.writeLine("first");
    out.writeLine("second");
    out.writeLine("third");
    EXPECT_EQ(out.failed(), c.faultAfter != 3);
    // A failure after the first is not the one named.
    if (out.failed()) pc::hostfaults::failAfter(0, ENOSPC);
    const std::optional<std::string> failure = out.close();
    pc::hostfaults::clear();
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(out.close(), c.failure) << "asked again";
    if (c.faultAfter == 1) {
      EXPECT_EQ(ScratchFolder::read(c.name), "first\n") << "nothing after the failed line";
    }
  }
}

TEST(StandardOutput, AHandleTheProcessStartedWithoutFailsAsClosedAndKeepsItsNumber) {
  ScratchFolder folder;
  const std::string found = inChild([] {
    ::close(STDOUT_FILENO);
    pc::holdClosedStandardHandles();
    const int file = ::open("sub.dir", O_WRONLY | O_CREAT, 0644);
    if (file == STDOUT_FILENO) return std::string("a file got the number of standard output");
    pc::StandardOutput out(STDOUT_FILENO);
    out.writeLine("report");
    return out.close().value_or("no failure");
  });
  EXPECT_EQ(found, "write error: Bad file descriptor");
  EXPECT_EQ(ScratchFolder::read("sub.dir"), "");
}

}  // namespace
