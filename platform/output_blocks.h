#pragma once
// Output gathered in one buffer and handed on in large blocks: callers format straight into the
// buffer (room, then advance), so the number of writes grows with the bytes, not with the pieces.
// Every block but the last is nearly full. The first failed hand-on sticks: later output is
// dropped and failed() tells it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pc {

class OutputBlocks {
 public:
  // Takes a block; false when its bytes could not be written.
  using Drain = std::function<bool(std::string_view)>;
  static constexpr std::size_t defaultBlockBytes = 256 << 10;

  explicit OutputBlocks(Drain drain, std::size_t blockBytes = defaultBlockBytes);
  ~OutputBlocks();  // hands on what is held
  OutputBlocks(const OutputBlocks&) = delete;
  OutputBlocks& operator=(const OutputBlocks&) = delete;

  // At least `bytes` free bytes at the end of the buffer (bytes <= blockBytes), handing the
  // buffer on first when they are not free; advance() then keeps the ones written.
  char* room(std::size_t bytes) {
    if (blockBytes_ - used_ < bytes) flush();
    return buffer_.data() + used_;
  }
  void advance(std::size_t bytes) { used_ += bytes; }

  void append(std::string_view bytes);  // of any length
  void append(char c) {
    *room(1) = c;
    advance(1);
  }
  void endLine() { append('\n'); }  // every line of the output ends so
  void flush();
  bool failed() const { return failed_; }

 private:
  Drain drain_;
  std::size_t blockBytes_;
  std::string buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace pc
