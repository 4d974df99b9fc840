// The framed report of a run-time error over rows 15-25, drawn in the colours of the moment.
#include "lib/frame/error_report.h"

#include "lib/frame/box_lines.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

namespace {

// Pads with blanks on the left only when there is room; a longer number is kept whole and runs
// past the width. The value 62 in five places becomes three blanks and "62".
std::string rightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string errorMessage(int errorCode) {
  std::string message = "error " + std::to_string(errorCode);
  const std::string definition = errorDefinition(errorCode);
  if (!definition.empty()) message += ", " + definition;
  return message;
}

void noteErrorOutcome(int errorCode) {
  pc::machine().outcome.fail(pc::exit_status::failed, errorMessage(errorCode));
}

void showErrorReport(int errorCode, int errorAddress) {
  using namespace glyph;
  // Noted before anything is drawn or waited for, so the failed outcome stands even if a later
  // step throws.
  noteErrorOutcome(errorCode);
  locate(15, 10);
  printText(boxLine(doubleTopLeft, 58, doubleLine, doubleTopRight));
  for (int bell = 0; bell < 3; ++bell) printBell();
  printLine("");
  // The box covers columns 10 to 69: 58 inner cells and two sides. Its blank rows overwrite what
  // was there, so the texts have to be printed after them.
  const std::string sideLine = boxLine(doubleSide, 58, ' ', doubleSide);
  for (int row = 16; row <= 24; ++row) {
    locate(row, 10);
    // The line end after row 24 would scroll the screen: leave it out.
    if (row < 24) {
      printLine(sideLine);
    } else {
      printText(sideLine);
    }
  }
  locate(25, 10);
  printText(boxLine(doubleBottomLeft, 58, doubleLine, doubleBottomRight));
  locate(17, 23);
  printText("** ABNORMAL PROGRAM TERMINATION **");
  locate(19, 22);
  printText("Error Code:" + rightAligned(errorCode, 5));
  locate(19, 45);
  printText("Address:" + rightAligned(errorAddress, 6));
  locate(21, 15);
  printText("Definition: " + errorDefinition(errorCode));
  locate(23, 25);
  printText("< Press any key to continue >");
  auto& machine = pc::machine();
  // Comes after the last text, so the report is complete when it is presented, and the wait then
  // holds it until a key comes.
  machine.present();
  machine.keyboard.waitKey();
}

}  // namespace kv
