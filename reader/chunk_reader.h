#pragma once
// The search's chunks, taken as the browser takes its pages: from the memory copy where a page
// would be, else from the disk. Disk chunks come out of a read-ahead buffer filled by large
// sequential reads, so that a scan of many page-sized chunks costs a few big reads. The first disk
// read of a search positions the file; later ones go on from where the previous one ended.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace kv {

class ChunkReader {
 public:
  static constexpr std::int64_t readAheadBytes = 1 << 20;

  ChunkReader(pc::BinaryInput& file, std::int64_t fileLength, bool wholeFile,
              const std::string& headText);

  // The count bytes at offset; valid until the next call.
  std::string_view chunkAt(std::int64_t offset, std::int64_t count);
  bool lastFromDisk() const { return lastFromDisk_; }

 private:
  pc::BinaryInput& file_;
  std::int64_t fileLength_;
  bool wholeFile_;
  const std::string& headText_;
  std::string buffer_;  // only its first bufferLength_ bytes hold the file
  std::int64_t bufferStart_ = 0;
  std::int64_t bufferLength_ = 0;
  bool diskContinues_ = false;  // the file stands right behind the buffer
  bool lastFromDisk_ = false;
};

}  // namespace kv
