/*
 * Owns one private anonymous mapping until destruction; a move hands it over and leaves the source
 * null, with nothing to unmap.
 */
#include "platform/page_block.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace pc {

PageBlock::PageBlock(std::size_t size) : size_(size) {
  void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // A size of 0 also ends here, as mmap refuses it.
  if (pages == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(pages);
}

PageBlock::PageBlock(PageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageBlock::~PageBlock() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

}  // namespace pc
