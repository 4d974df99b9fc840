#include "reader/directory_browser.h"

#include <string>
#include <utility>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "platform/ascii_case.h"
#include "platform/machine.h"
#include "reader/browser_frame.h"
#include "reader/directory_view.h"
#include "reader/line_ends.h"
#include "reader/page_area.h"

namespace kv {

namespace {

constexpr int legendRow = 25;

bool repeatsWhileHeld(std::string_view key) {
  return key == keyPgUp || key == keyPgDn || key == keyUp || key == keyDown;
}

// What the mouse stands for in the key loop: the right button Esc, the left one on row 25 the
// legend word under it. A press acts once; a button held on from it repeats only the paging and
// arrow words (each paced by the page shown), so one press prints once.
class ButtonKeys {
 public:
  explicit ButtonKeys(Mouse& mouse) : mouse_(mouse) {}

  std::string next() {
    mouse_.mousePoll();
    if (mouse_.mouseButtons() == 0) {
      pressActed_ = false;
      return {};
    }
    std::string key;
    if (mouse_.mouseButtons() == buttonRight) key = keyEsc;
    if (mouse_.mouseButtons() == buttonLeft && mouseYToRow(mouse_.mouseY()) == legendRow) {
      key = legendKeyAt(mouseXToColumn(mouse_.mouseX()));
    }
    if (pressActed_ && !repeatsWhileHeld(key)) return {};
    pressActed_ = true;
    return key;
  }

 private:
  Mouse& mouse_;
  bool pressActed_ = false;
};

// One pass of the key loop: a key folded to capitals, or what the mouse stands for.
std::string nextKey(const Mouse& mouse, ButtonKeys& buttons) {
  std::string key = readKeyString();
  if (key.size() == 1) key[0] = pc::asciiUpper(key[0]);
  if (!key.empty() || !mouse.mousePresent()) return key;
  return buttons.next();
}

// The hit's match over the page shown, where the hit's line stands on it.
void showMatch(DirectoryView& view, const BrowserStart& start) {
  const std::int64_t top = view.position().topOffset;
  const std::string before =
      withLineEndsHandled(view.source().bytesAt(top, start.lineOffset - top), view.lineEnds());
  const std::size_t at = before.size() + start.column;
  if (at < view.pageText().size()) writeInPageArea(at, start.match, makeAttr(black, brightWhite));
}

void browse(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
            Mouse& mouse, const BrowserStart* start) {
  mouse.mouseHide();
  drawBrowserFrame(grid.at(cell).description);
  setColour(yellow, blue);
  mouse.mouseShow();
  const std::string name = directoryFileName(header, grid, cell);
  if (!pc::machine().files.exists(name)) return;
  {
    DirectoryView view(name, mouse);
    if (start != nullptr) view.startAt(start->lineOffset);
    view.showPage(false);
    bool matchShown = false;
    if (start != nullptr) {
      showMatch(view, *start);
      matchShown = true;
    }
    ButtonKeys buttons(mouse);
    for (;;) {
      const std::string key = nextKey(mouse, buttons);
      if (key.empty()) continue;
      if (std::exchange(matchShown, false)) view.showPage(false);
      if (!view.act(key)) break;
    }
  }
  // A right button still held must not also act on the selection screen.
  if (mouse.mousePresent() && mouse.mouseClick() != 0)
    pc::machine().clock.pause(frameState().scrollPause);
}

}  // namespace

void openDirectoryView(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, Mouse& mouse) {
  browse(header, grid, cell, mouse, nullptr);
}

void openDirectoryView(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, Mouse& mouse, const BrowserStart& start) {
  browse(header, grid, cell, mouse, &start);
}

}  // namespace kv
