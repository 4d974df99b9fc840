#include "merger/catalog_screen.h"

#include <string>

#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "merger/update_file.h"
#include "merger/update_screen.h"

namespace kv {

namespace {

constexpr std::string_view frameNotice = " Enter Update   Esc Exit ";
constexpr int frameNoticeShift = 7;

// The frame, the key hints and the page of the highlighted cell.
void drawMainScreen(CatalogSelection& selection) {
  drawMainFrame(mergerIdentity(), frameNotice, frameNoticeShift);
  drawSelectionKeyHints({{" F1 ", "for Help "}, {" F2 ", "for Automatic "}});
  selection.drawCatalogList();
}

[[noreturn]] void endRun(Mouse& mouse) {
  if (mouse.mouseDetect() == -1) mouse.mouseHide();
  finishProgram(mouse, 0, 0);
}

// Runs until a key leads to the update screen; the main screen is then drawn anew.
void runKeyLoop(CatalogSelection& selection, std::string& updateDate) {
  for (;;) {
    selection.showSelection();
    const std::string key = selection.nextInput().key;
    if (key == keyEsc) endRun(selection.mouse());
    if (key == keyF1) {
      showHelp();
      continue;
    }
    if (key == keyF2) {
      runUpdateScreen(selection, updateDate, /*autoMode=*/true);
      return;
    }
    selection.dropHighlight();
    if (selection.moveHighlight(key)) continue;
    if (key == keyEnter || key == keyF10) {
      runUpdateScreen(selection, updateDate, /*autoMode=*/false);
      return;
    }
  }
}

}  // namespace

void runMainScreen(CatalogSelection& selection) {
  std::string updateDate = updateDatePlaceholder;
  for (;;) {
    drawMainScreen(selection);
    runKeyLoop(selection, updateDate);
  }
}

}  // namespace kv
