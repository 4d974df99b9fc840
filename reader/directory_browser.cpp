#include "reader/directory_browser.h"

#include <string>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "platform/ascii_case.h"
#include "platform/machine.h"
#include "reader/browser_frame.h"
#include "reader/directory_view.h"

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

}  // namespace

void openDirectoryView(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, Mouse& mouse) {
  mouse.mouseHide();
  drawBrowserFrame(grid.at(cell).description);
  setColour(yellow, blue);
  mouse.mouseShow();
  const std::string name = directoryFileName(header, grid, cell);
  if (!pc::machine().files.exists(name)) return;
  {
    DirectoryView view(name, mouse);
    view.showPage(false);
    ButtonKeys buttons(mouse);
    for (;;) {
      const std::string key = nextKey(mouse, buttons);
      if (!key.empty() && !view.act(key)) break;
    }
  }
  // A right button still held must not also act on the selection screen.
  if (mouse.mousePresent() && mouse.mouseClick() != 0) pc::machine().clock.pause(scrollPause);
}

}  // namespace kv
