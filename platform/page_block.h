#pragma once
// A buffer mapped straight from the system and given back to it whole when freed. The range
// searches' buffers are made so: from the heap, where the allocator's threshold for mapping
// large blocks has risen by then, they would stay in the process after the search and add to
// the split's peak memory instead of being reused by it.

#include <cstddef>

namespace pc {

class PageBlock {
 public:
  explicit PageBlock(std::size_t size);  // zero bytes; std::bad_alloc when none are to be had
  PageBlock(PageBlock&& other) noexcept;
  PageBlock& operator=(PageBlock&&) = delete;
  PageBlock(const PageBlock&) = delete;
  PageBlock& operator=(const PageBlock&) = delete;
  ~PageBlock();

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  char operator[](std::size_t at) const { return data_[at]; }

 private:
  char* data_;
  std::size_t size_;
};

}  // namespace pc
