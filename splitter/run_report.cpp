#include "splitter/run_report.h"

#include "lib/frame/program_frame.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"
#include "splitter/print_using.h"

namespace vindar {

std::int32_t wholeSecondsNow() {
  return kv::roundHalfEven(pc::machine().clock.secondsSinceMidnight());
}

void showRunReport(std::int32_t startSeconds) {
  const std::int32_t endSeconds = wholeSecondsNow();
  kv::setColour(kv::brightWhite, kv::blue);
  kv::locate(17, 40);
  kv::printText("Elapsed: ");
  kv::locate(17, 48);
  kv::printText(kv::formatUsing(kv::counterPicture, endSeconds - startSeconds));
  kv::locate(20, 20);
  kv::printText("<< Press any key to continue >>");
  kv::printBell();
  pc::machine().keyboard.waitKey();
  kv::closingPath();
}

}  // namespace vindar
