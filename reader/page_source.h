#pragma once
// Where a page's bytes come from. A file of up to HeadBytes bytes is held whole in memory; of a
// larger one the first HeadBytes bytes are, and serve every page that starts at or below
// HeadLimit and ends within them. Any other page is one read of the disk, which goes on from the
// file position without repositioning only when the previous read of this source ended exactly
// there.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace kv {

// True when the bytes [offset, offset + count) are served from the memory copy.
bool servedFromHead(bool wholeFile, std::int64_t offset, std::int64_t count);

// Reads exactly count bytes at offset into buffer; positions the file first unless `continues`
// holds and the file already stands at offset. A read that comes up short (the file shrank) is
// run-time error 62, input past end.
void readAt(pc::BinaryInput& file, std::int64_t offset, std::int64_t count, bool continues,
            char* buffer);

class PageSource {
 public:
  // Reads the memory copy: the whole file, or its first HeadBytes bytes.
  PageSource(pc::BinaryInput& file, std::int64_t fileLength);

  // The count bytes at offset; valid until the next call.
  std::string_view bytesAt(std::int64_t offset, std::int64_t count);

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
};

}  // namespace kv
