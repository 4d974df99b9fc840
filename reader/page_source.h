#pragma once
// Where a page's bytes come from. A file of up to HeadBytes bytes is held whole in memory; of a
// larger one the first HeadBytes bytes are, and serve every page that starts at or below
// HeadLimit and ends within them. Any other page is one read of the disk, which goes on from
// the file position without repositioning only when the previous read of this source ended exactly
// there. A file that shrinks while it is open ends where a read comes up short: the page shows
// the bytes that are there.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace kv {

// True when the bytes [offset, offset + count) are served from the memory copy.
bool servedFromHead(bool wholeFile, std::int64_t offset, std::int64_t count);

// Reads up to count bytes at offset into buffer and returns how many there were: fewer only when
// the file has shrunk to end before offset + count. Positions the file first unless `continues`
// holds and the file already stands at offset.
std::int64_t readAt(pc::BinaryInput& file, std::int64_t offset, std::int64_t count, bool continues,
                    char* buffer);

// The count bytes of the memory copy at offset, fewer where it ends (a file that shrank while it
// was read holds less than its length said).
std::string_view headBytes(std::string_view head, std::int64_t offset, std::int64_t count);

class PageSource {
 public:
  // Reads the memory copy: the whole file, or its first HeadBytes bytes.
  PageSource(pc::BinaryInput& file, std::int64_t fileLength);

  // The count bytes at offset, fewer where the file now ends; valid until the next call.
  std::string_view bytesAt(std::int64_t offset, std::int64_t count);
  // The length given at the start, lowered to where a short read found the file's end.
  std::int64_t knownLength() const { return knownLength_; }

  bool wholeFile() const { return wholeFile_; }
  const std::string& headText() const { return headText_; }
  bool diskContinues() const { return diskContinues_; }
  bool lastFromDisk() const { return lastFromDisk_; }

 private:
  pc::BinaryInput& file_;
  bool wholeFile_;
  std::string headText_;
  std::string pageBuffer_;
  bool diskContinues_ = false;
  bool lastFromDisk_ = false;
  std::int64_t knownLength_;
};

}  // namespace kv
