/*
 * Serves a page either from the copy of the file's head made in the constructor or by a disk read
 * into pageBuffer_. Each bytesAt call chooses by servedFromHead and records the choice.
 * diskContinues_ tells the next call whether the file may already stand at the wanted offset.
 */
#include "reader/page_source.h"

#include <algorithm>

#include "reader/directory_paging.h"

namespace kv {

bool servedFromHead(bool wholeFile, std::int64_t offset, std::int64_t count) {
  // A page of long lines may start at or below HeadLimit and still run past the bytes held; it
  // is read from the disk rather than shown cut short.
  return wholeFile || (offset <= HeadLimit && offset + count <= HeadBytes);
}

std::int64_t readAt(pc::BinaryInput& file, std::int64_t offset, std::int64_t count, bool continues,
                    char* buffer) {
  const auto at = static_cast<std::uint64_t>(offset);
  // The position is compared as well, since a page need not begin where the last read ended.
  if (!continues || file.position() != at) file.seek(at);
  return static_cast<std::int64_t>(file.read(buffer, static_cast<std::size_t>(count)));
}

std::string_view headBytes(std::string_view head, std::int64_t offset, std::int64_t count) {
  // substr throws when its start is past the end, so an offset beyond a shortened copy is held to
  // its size and gives an empty view.
  return head.substr(std::min(static_cast<std::size_t>(offset), head.size()),
                     static_cast<std::size_t>(count));
}

PageSource::PageSource(pc::BinaryInput& file, std::int64_t fileLength)
    : file_(file), wholeFile_(fileLength <= HeadBytes), knownLength_(fileLength) {
  headText_.resize(static_cast<std::size_t>(std::min(fileLength, HeadBytes)));
  const std::int64_t got =
      readAt(file_, 0, static_cast<std::int64_t>(headText_.size()), false, headText_.data());
  if (got < static_cast<std::int64_t>(headText_.size())) {
    headText_.resize(static_cast<std::size_t>(got));
    knownLength_ = got;
  }
}

std::string_view PageSource::bytesAt(std::int64_t offset, std::int64_t count) {
  lastFromDisk_ = !servedFromHead(wholeFile_, offset, count);
  if (!lastFromDisk_) {
    // After a page from memory the next disk read repositions, even if the file already stands
    // there.
    diskContinues_ = false;
    return headBytes(headText_, offset, count);
  }
  pageBuffer_.resize(static_cast<std::size_t>(count));
  const std::int64_t got = readAt(file_, offset, count, diskContinues_, pageBuffer_.data());
  if (got < count) {
    pageBuffer_.resize(static_cast<std::size_t>(got));
    // The minimum keeps a length lowered by an earlier short read from rising again.
    knownLength_ = std::min(knownLength_, offset + got);
  }
  diskContinues_ = true;
  return pageBuffer_;
}

}  // namespace kv
