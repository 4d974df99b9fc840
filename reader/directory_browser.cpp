#include "reader/directory_browser.h"

#include <string>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"
#include "reader/browser_frame.h"
#include "reader/directory_view.h"
#include "reader/reader_state.h"

namespace kv {

namespace {

constexpr int legendRow = 25;

// One pass of the key loop: a key folded to capitals, or what a mouse click stands for.
std::string nextKey() {
  std::string key = readKeyString();
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  if (!key.empty() || !mousePresent) return key;
  mousePoll();
  if (mouseClick == 0) return key;
  if (mouseButtons == buttonRight) return keyEsc;
  if (mouseButtons == buttonLeft && mouseYToRow(mouseY) == legendRow) {
    return legendKeyAt(mouseXToColumn(mouseX));
  }
  return key;
}

}  // namespace

void openDirectoryView(const CatalogCell& cell) {
  mouseHide();
  drawBrowserFrame(catalogGrid.at(cell).description);
  setColour(yellow, blue);
  mouseShow();
  const std::string name = directoryFileName(catalogHeader, catalogGrid, cell);
  if (!pc::machine().files.exists(name)) return;
  {
    DirectoryView view(name);
    view.showPage(false);
    for (;;) {
      const std::string key = nextKey();
      if (!key.empty() && !view.act(key)) break;
    }
  }
  // A right button still held must not also act on the selection screen.
  if (mousePresent && mouseClick != 0) pc::machine().clock.pause(scrollPause);
}

}  // namespace kv
