#include "reader/chunk_reader.h"

#include <algorithm>

#include "reader/page_source.h"

namespace kv {

ChunkReader::ChunkReader(pc::BinaryInput& file, std::int64_t fileLength, bool wholeFile,
                         const std::string& headText)
    : file_(file), fileLength_(fileLength), wholeFile_(wholeFile), headText_(headText) {}

std::string_view ChunkReader::chunkAt(std::int64_t offset, std::int64_t count) {
  lastFromDisk_ = !servedFromHead(wholeFile_, offset, count);
  if (!lastFromDisk_) {
    return std::string_view(headText_).substr(static_cast<std::size_t>(offset),
                                              static_cast<std::size_t>(count));
  }
  const auto bufferEnd = bufferStart_ + static_cast<std::int64_t>(buffer_.size());
  if (offset < bufferStart_ || offset + count > bufferEnd) {
    // Read ahead from the chunk on, never past the length the file had when it was opened.
    const auto size = std::max(count, std::min(readAheadBytes, fileLength_ - offset));
    if (diskContinues_ && offset >= bufferStart_ && offset <= bufferEnd) {
      // The chunk begins in the buffer: keep that part and read on from where the last read ended.
      buffer_.erase(0, static_cast<std::size_t>(offset - bufferStart_));
      const auto kept = static_cast<std::int64_t>(buffer_.size());
      readAt(file_, bufferEnd, size - kept, true, buffer_, buffer_.size());
    } else {
      readAt(file_, offset, size, false, buffer_);
    }
    bufferStart_ = offset;
    diskContinues_ = true;
  }
  return std::string_view(buffer_).substr(static_cast<std::size_t>(offset - bufferStart_),
                                          static_cast<std::size_t>(count));
}

}  // namespace kv
