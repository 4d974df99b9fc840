#include "reader/chunk_reader.h"

#include <algorithm>
#include <cstring>

#include "reader/page_source.h"

namespace kv {

ChunkReader::ChunkReader(pc::BinaryInput& file, std::int64_t fileLength, bool wholeFile,
                         const std::string& headText)
    : file_(file), fileLength_(fileLength), wholeFile_(wholeFile), headText_(headText) {}

std::string_view ChunkReader::chunkAt(std::int64_t offset, std::int64_t count) {
  lastFromDisk_ = !servedFromHead(wholeFile_, offset, count);
  if (!lastFromDisk_) {
    return headBytes(headText_, offset, count);
  }
  const auto bufferEnd = bufferStart_ + bufferLength_;
  if (offset < bufferStart_ || offset + count > bufferEnd) {
    // Read ahead from the chunk on, never past the length the file had when it was opened.
    const auto size = std::max(count, std::min(readAheadBytes, fileLength_ - offset));
    if (static_cast<std::int64_t>(buffer_.size()) < size)
      buffer_.resize(static_cast<std::size_t>(size));
    std::int64_t kept = 0;
    if (diskContinues_ && offset >= bufferStart_ && offset <= bufferEnd) {
      // The chunk begins in the buffer: keep that part and read on from where the last read ended.
      kept = bufferEnd - offset;
      std::memmove(buffer_.data(), buffer_.data() + (offset - bufferStart_),
                   static_cast<std::size_t>(kept));
    }
    // A file that has shrunk since it was opened ends where the read comes up short.
    const std::int64_t got =
        readAt(file_, offset + kept, size - kept, diskContinues_, buffer_.data() + kept);
    bufferStart_ = offset;
    bufferLength_ = kept + got;
    diskContinues_ = true;
  }
  return std::string_view(buffer_.data(), static_cast<std::size_t>(bufferLength_))
      .substr(static_cast<std::size_t>(offset - bufferStart_), static_cast<std::size_t>(count));
}

}  // namespace kv
