#pragma once
// A buffered writer on a host file handle, for text output and replacements. The first failure
// sticks: every later write, sync or close raises it again, so a failed file is never reported
// as written.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pc {

class HostWriter {
 public:
  // Writes reach the host in blocks of `bufferSize` bytes (larger writes go straight through).
  explicit HostWriter(int fd, std::size_t bufferSize = 64 * 1024);
  ~HostWriter();  // flushes and closes; failures here go unreported (use close())
  HostWriter(const HostWriter&) = delete;
  HostWriter& operator=(const HostWriter&) = delete;

  void write(std::string_view bytes);
  // Writes what is buffered, then `pieces` in order straight to the file, gathered into as few
  // host writes as it takes. A failure sticks as one of write() does.
  void writeGathered(std::span<const std::string_view> pieces);
  // Writes what is buffered, then the bytes of the host file `from` from `offset` to its end,
  // straight to the file in blocks of at most `block` bytes (inside the kernel where the host
  // allows, platform/host_copy.h); `afterBlock` gets the bytes so copied after each block.
  // Returns their number. A failure sticks as one of write() does.
  std::uint64_t appendFrom(int from, off_t offset, std::size_t block,
                           const std::function<void(std::uint64_t)>& afterBlock);
  void sync();  // flush and fsync
  void push();  // flush, a failure raised with the address close() gives it
  // The host starts writing to disk what was written since the last hint, once that is at least
  // smallestHint bytes (a hint: nothing waits, nothing fails). Meant for a file written at its
  // end.
  void startWriteback();
  static constexpr std::size_t smallestHint = 1024 * 1024;
  void close();  // flush and close; idempotent, but a failure is raised again
  // Closes without writing what is buffered and without reporting anything.
  void abandon();
  bool isOpen() const { return fd_ >= 0; }

 private:
  void flush(int address);
  void check(int address) const;
  void fail(int errorNumber, int address);

  int fd_;
  std::size_t bufferSize_;
  int error_ = 0;  // the errno of the first failure
  std::string buffer_;
  std::size_t unhinted_ = 0;  // bytes written since the last startWriteback()
};

}  // namespace pc
