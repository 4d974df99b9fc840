// The merger's main body until its catalog screen is in: the main-screen frame, ended by Esc.
#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "merger/merger.h"

namespace kv {

namespace {

void showMainFrame() {
  drawMainFrame(mergerIdentity(), " Esc Exit ", 7);
  while (readKeyString() != keyEsc) {
  }
}

}  // namespace

void runMerger() {
  startUp(mergerIdentity(), true);
  runTrapped(showMainFrame);
}

}  // namespace kv
