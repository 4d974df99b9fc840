#pragma once
// One directory file open in the browser: its position, its memory copy and the page on screen,
// and what each of the browser's keys does to them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lib/input/mouse.h"
#include "platform/dos_files.h"
#include "reader/directory_paging.h"
#include "reader/line_ends.h"
#include "reader/page_source.h"

namespace kv {

class DirectoryView {
 public:
  // Opens the file for byte-addressed reading and takes its length, the length of its first line
  // and its memory copy. File errors and an empty file are run-time errors.
  // The run's mouse paces a held button.
  DirectoryView(std::string fileName, Mouse& mouse);

  // Shows the page at the top offset. repeatingKey: the key that led here was PgUp, PgDn or an
  // arrow, which a held mouse button repeats.
  void showPage(bool repeatingKey);
  // The page that begins at offset, or the last page (as End shows it) when it would reach past
  // the end of the file.
  void startAt(std::int64_t offset);
  // Acts on one key of the browser (letters already folded to capitals); false for Esc.
  bool act(std::string_view key);

  const std::string& fileName() const { return fileName_; }
  const PagePosition& position() const { return position_; }
  PageSource& source() { return *source_; }
  pc::BinaryInput& file() { return *file_; }
  const std::string& pageText() const { return pageText_; }
  const LineEnds& lineEnds() const { return *lineEnds_; }

 private:
  std::string fileName_;
  Mouse* mouse_;
  std::unique_ptr<pc::BinaryInput> file_;
  const LineEnds* lineEnds_ = &crLfEnds;
  PagePosition position_;
  std::optional<PageSource> source_;
  std::string pageText_;
};

}  // namespace kv
