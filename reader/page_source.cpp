#include "reader/page_source.h"

#include <algorithm>

#include "platform/run_time_error.h"
#include "reader/directory_paging.h"

namespace kv {

bool servedFromHead(bool wholeFile, std::int64_t offset, std::int64_t count) {
  // A page of long lines may start at or below HeadLimit and still run past the bytes held; it
  // is read from the disk rather than shown cut short.
  return wholeFile || (offset <= HeadLimit && offset + count <= HeadBytes);
}

void readAt(pc::BinaryInput& file, std::int64_t offset, std::int64_t count, bool continues,
            char* buffer) {
  const auto at = static_cast<std::uint64_t>(offset);
  if (!continues || file.position() != at) file.seek(at);
  const auto wanted = static_cast<std::size_t>(count);
  if (file.read(buffer, wanted) < wanted) {
    pc::raiseError(pc::err::inputPastEnd, pc::addr::readBytes);
  }
}

PageSource::PageSource(pc::BinaryInput& file, std::int64_t fileLength)
    : file_(file), wholeFile_(fileLength <= HeadBytes) {
  headText_.resize(static_cast<std::size_t>(std::min(fileLength, HeadBytes)));
  readAt(file_, 0, static_cast<std::int64_t>(headText_.size()), false, headText_.data());
}

std::string_view PageSource::bytesAt(std::int64_t offset, std::int64_t count) {
  lastFromDisk_ = !servedFromHead(wholeFile_, offset, count);
  if (!lastFromDisk_) {
    diskContinues_ = false;
    return std::string_view(headText_).substr(static_cast<std::size_t>(offset),
                                              static_cast<std::size_t>(count));
  }
  pageBuffer_.resize(static_cast<std::size_t>(count));
  readAt(file_, offset, count, diskContinues_, pageBuffer_.data());
  diskContinues_ = true;
  return pageBuffer_;
}

}  // namespace kv
