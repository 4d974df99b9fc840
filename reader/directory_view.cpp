#include "reader/directory_view.h"

#include <algorithm>
#include <utility>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"
#include "reader/directory_search.h"
#include "reader/first_line.h"
#include "reader/line_ends.h"
#include "reader/page_area.h"
#include "reader/position_indicator.h"
#include "reader/print_directory.h"

namespace kv {

namespace {

std::optional<PagingKey> pagingKeyOf(std::string_view key) {
  if (key == keyPgUp) return PagingKey::pageUp;
  if (key == keyPgDn) return PagingKey::pageDown;
  if (key == keyUp) return PagingKey::lineUp;
  if (key == keyDown) return PagingKey::lineDown;
  if (key == keyHome) return PagingKey::home;
  if (key == keyEnd) return PagingKey::end;
  return std::nullopt;
}

}  // namespace

DirectoryView::DirectoryView(std::string fileName, Mouse& mouse)
    : fileName_(std::move(fileName)),
      mouse_(&mouse),
      file_(pc::machine().files.openBinary(fileName_)) {
  const auto fileLength = static_cast<std::int64_t>(file_->length());
  source_.emplace(*file_, fileLength);
  const std::string& head = source_->headText();
  lineEnds_ = &lineEndsOf(head);
  position_ = firstPage(source_->knownLength(), firstLineLength(head), lineEnds_->length);
}

void DirectoryView::showPage(bool repeatingKey) {
  const PagePosition& p = position_;
  pageText_ = withLineEndsHandled(source_->bytesAt(p.topOffset, p.pageBytes), *lineEnds_);
  endFileAt(position_, source_->knownLength());
  // The colour goes by the offset alone: 7 up to HeadLimit, 15 beyond it, even for a page of
  // long lines that starts in the memory copy but had to be read from the disk.
  showPosition(p.topOffset, p.pageBytes, p.fileLength, p.topOffset > HeadLimit);
  writePageArea(pageText_, makeAttr(yellow, blue));
  // Holding a button on a paging or arrow word moves the page at this pace.
  if (mouse_->mousePresent() && mouse_->mouseClick() != 0 && repeatingKey) {
    pc::machine().clock.pause(frameState().scrollPause);
  }
  mouse_->clearClick();
}

void DirectoryView::startAt(std::int64_t offset) {
  movePage(position_, PagingKey::end);
  position_.topOffset = std::min(offset, position_.topOffset);
}

bool DirectoryView::act(std::string_view key) {
  if (key == keyEsc) return false;
  if (key == "P") {
    printDirectoryFile(fileName_);
  } else if (key == "S") {
    runSearch(*this);
  } else if (const auto paging = pagingKeyOf(key)) {
    if (movePage(position_, *paging)) beep();
    showPage(paging != PagingKey::home && paging != PagingKey::end);
  }
  return true;
}

}  // namespace kv
