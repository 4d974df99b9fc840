/*
 * Gathers pieces in a buffer of fixed size and passes it to drain_ when space runs out, on flush()
 * or at destruction.
 */
#include "platform/output_blocks.h"

#include <algorithm>
#include <cstring>

namespace pc {

OutputBlocks::OutputBlocks(Drain drain, std::size_t blockBytes)
    : drain_(std::move(drain)), blockBytes_(blockBytes), buffer_(blockBytes, '\0') {}

OutputBlocks::~OutputBlocks() {
  flush();
}

void OutputBlocks::append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == blockBytes_) flush();
    const std::size_t part = std::min(bytes.size(), blockBytes_ - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
  }
}

void OutputBlocks::flush() {
  if (used_ > 0 && !failed_) failed_ = !drain_(std::string_view(buffer_.data(), used_));
  // Reset after a failure too, so later output still finds room and is discarded by the next
  // flush.
  used_ = 0;
}

}  // namespace pc
