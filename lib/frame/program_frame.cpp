// The programs' identities, the start-up sequence, the main-screen frame and the end of a run.
#include "lib/frame/program_frame.h"

#include <string>

#include "lib/frame/box_lines.h"
#include "lib/frame/date_text.h"
#include "lib/frame/error_report.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"

namespace kv {

namespace {

void printRow(int row, int column, const std::string& text) {
  locate(row, column);
  printText(text);
}

}  // namespace

// Box and title positions have to fit together. Here the borders stand in columns 20 and 59, and
// the 36-character title fills columns 22 to 57; a longer version text or title needs a wider box.
ProgramIdentity readerIdentity() {
  const std::string version = "1.9";
  return {.versionText = version,
          .titleText = " Korvane Offline Catalog Reader " + version + " ",
          .helpFile = "KATUL.HLP",
          .titleBoxColumn = 20,
          .titleBoxWidth = 38,
          .titleColumn = 22,
          .hidesMouseOnFinish = true};
}

ProgramIdentity mergerIdentity() {
  const std::string version = "1.5";
  return {.versionText = version,
          .titleText = " Korvane Offline Catalog File Merger " + version + " ",
          .helpFile = "BOLTEX.HLP",
          .titleBoxColumn = 17,
          .titleBoxWidth = 45,
          .titleColumn = 20,
          .hidesMouseOnFinish = false};
}

ProgramIdentity splitterIdentity() {
  const std::string version = "1.6";
  return {.versionText = version,
          .titleText = " Korvane RBBS/FMS Master Directory Splitter " + version,
          .helpFile = "VINDAR.HLP",
          .titleBoxColumn = 15,
          .titleBoxWidth = 50,
          .titleColumn = 17,
          .hidesMouseOnFinish = false};
}

void startUp(const ProgramIdentity& identity) {
  // Kept in the run's state because finishProgram receives no identity and reads the flag from
  // there.
  frameState().hideMouseOnFinish = identity.hidesMouseOnFinish;
  initWindows();
}

// Paints from back to front: the blue frame with its blank interior, then the date and the title
// box over it, then the box's shadow. Moving the side rows later would wipe out the title box.
void drawMainFrame(const ProgramIdentity& identity, std::string_view notice, int noticeShift) {
  using namespace glyph;
  clearScreen();

  setColour(lightCyan, blue);
  printRow(1, 1, boxLine(topLeft, 78, line, topRight));
  printRow(25, 1, boxLine(bottomLeft, 78, line, bottomRight));
  // The notice overwrites part of the bottom border just drawn; noticeShift moves it right of the
  // centred column, or left when negative.
  locate(25, centredColumn(notice.size()) + noticeShift);
  printText(notice);
  for (int row = 24; row >= 2; --row) printRow(row, 1, boxLine(side, 78, ' ', side));

  setColour(brightWhite, blue);
  std::string date;
  dateText(date);
  // Overwrites the top border: with its two blanks, a date such as "Mar 07/92" takes columns 3 to
  // 13.
  locate(1, 3);
  printText(" " + date + " ");

  const int c = identity.titleBoxColumn;
  const int w = identity.titleBoxWidth;
  setColour(brightWhite, red);
  printRow(2, c, boxLine(topLeft, w, line, topRight));
  printRow(3, c, boxLine(side, w, ' ', side));
  locate(3, identity.titleColumn);
  printText(identity.titleText);
  printRow(4, c, boxLine(bottomLeft, w, line, bottomRight));

  // The shadow lies one column right of the box and one row below it. For the reader (c = 20, w =
  // 38) the blocks stand in column 60, and the 39 half blocks on row 5 run from column 22 to 60,
  // so both parts meet at the corner.
  setColour(black, blue);
  for (int row : {3, 4}) {
    locate(row, c + w + 2);
    printText(std::string(1, fullBlock));
  }
  locate(5, c + 2);
  printText(std::string(static_cast<std::size_t>(w + 1), upperHalf));
}

// The mouse is hidden before either last screen is drawn. The error report waits for its key
// before closingPath clears the screen, and closingPath ends by throwing ProgramEnd, so control
// never comes back here.
void finishProgram(Mouse& mouse, int errorCode, int errorAddress) {
  if (frameState().hideMouseOnFinish && mouse.mousePresent()) mouse.mouseHide();
  if (errorCode != 0) showErrorReport(errorCode, errorAddress);
  closingPath();
}

}  // namespace kv
