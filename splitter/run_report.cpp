/*
 * Closes a run by showing its elapsed time, waiting for a key and handing over to closingPath. The
 * start must come from wholeSecondsNow too, so that both ends are rounded alike.
 */
#include "splitter/run_report.h"

#include "lib/frame/program_frame.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"
#include "splitter/print_using.h"

namespace kv {

std::int32_t wholeSecondsNow() {
  return roundHalfEven(pc::machine().clock.secondsSinceMidnight());
}

void showRunReport(std::int32_t startSeconds) {
  // Taken before the key wait, which would otherwise count as elapsed time.
  const std::int32_t endSeconds = wholeSecondsNow();
  setColour(brightWhite, blue);
  locate(17, 40);
  printText("Elapsed: ");
  locate(17, 48);
  printText(formatUsing(counterPicture, endSeconds - startSeconds));
  locate(20, 20);
  printText("<< Press any key to continue >>");
  printBell();
  pc::machine().keyboard.waitKey();
  closingPath();
}

}  // namespace kv
