/*
 * Checks whether a directory file starts with an update's lines, holding only a piece of each at a
 * time. The update comes as pieces of lines and the directory file as raw blocks, whose bounds
 * need not agree, so a reader that keeps its place in the block bridges them. The first difference
 * settles the answer.
 */
#include "merger/already_merged.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "merger/update_file.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr std::size_t blockSize = 64 * 1024;

// The directory file's bytes from its start, taken in order and compared as they come.
class PrefixReader {
 public:
  explicit PrefixReader(std::unique_ptr<pc::BinaryInput> file)
      : file_(std::move(file)), block_(blockSize) {}

  // The next bytes of the file are `expected`.
  bool takes(std::string_view expected) {
    while (!expected.empty()) {
      // Both positions start at 0, so the first call reads too. With 4 bytes left and 10 expected,
      // 4 are compared, the block is refilled and the other 6 follow.
      if (next_ == filled_) {
        filled_ = file_->read(block_.data(), block_.size());
        next_ = 0;
        if (filled_ == 0) return false;
      }
      const std::size_t count = std::min(expected.size(), filled_ - next_);
      if (std::memcmp(block_.data() + next_, expected.data(), count) != 0) return false;
      next_ += count;
      expected.remove_prefix(count);
    }
    return true;
  }

 private:
  std::unique_ptr<pc::BinaryInput> file_;
  std::vector<char> block_;
  std::size_t next_ = 0, filled_ = 0;
};

}  // namespace

bool alreadyMerged(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
                   std::string_view extension) {
  auto& files = pc::machine().files;
  const std::string updateName = updateFileName(header, grid, cell, extension);
  const std::string directoryName = directoryFileName(header, grid, cell);
  if (!files.exists(updateName) || !files.exists(directoryName)) return false;
  auto update = files.openInput(updateName);
  PrefixReader directory(files.openBinary(directoryName));
  std::string_view piece;
  bool ended = false, anyLine = false;
  while (update->nextPiece(piece, ended)) {
    anyLine = true;
    if (!directory.takes(piece) || (ended && !directory.takes("\r\n"))) return false;
  }
  // With no line nothing was compared; false lets the merge go ahead and report the empty update.
  return anyLine;
}

}  // namespace kv
