// The last screen of every run: the closing notice box, a beep, a pause, back to DOS.
#include <array>
#include <string>

#include "lib/frame/box_lines.h"
#include "lib/frame/program_frame.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr std::size_t leftWidth = 45;   // columns 2-46
constexpr std::size_t rightWidth = 32;  // columns 48-79

struct NoticeLine {
  const char* left;
  const char* right;
};

constexpr std::array<NoticeLine, 9> notice{{
    {" KORVANE RBBS/FMS FILE LIST TOOLS", " VINDAR  master directory"},
    {"", "         splitter"},
    {" Thank you for using this program.", " KATUL   offline catalog"},
    {"", "         reader"},
    {" Comments and suggestions are welcome on", " BOLTEX  catalog file merger"},
    {" the board where you found these tools.", ""},
    {"", " Press F1 on a main screen for"},
    {" Returning to DOS ...", " the program's help pages."},
    {"", ""},
}};

// The DOS command tail begins with the blank that parts it from the program's name: only what
// follows it counts.
std::size_t commandLineLength() {
  const std::string& commandLine = pc::machine().commandLine;
  return commandLine.starts_with(' ') ? commandLine.size() - 1 : commandLine.size();
}

std::string padded(const char* text, std::size_t width) {
  std::string line = text;
  line.resize(width, ' ');
  return line;
}

}  // namespace

void closingPath() {
  using namespace glyph;
  setColour(white, black);
  clearScreen();

  setColour(lightCyan, blue);
  locate(1, 1);
  printText(boxLine(topLeft, 78, line, topRight));
  for (int row = 2; row <= 10; ++row) {
    locate(row, 1);
    printText(boxLine(side, 78, ' ', side));
  }
  locate(11, 1);
  printText(boxLine(bottomLeft, 78, line, bottomRight));

  setColour(yellow, blue);
  for (std::size_t i = 0; i < notice.size(); ++i) {
    locate(static_cast<int>(i) + 2, 2);
    printText(padded(notice[i].left, leftWidth) + side + padded(notice[i].right, rightWidth));
  }

  beep();
  pc::machine().clock.pause(commandLineLength() >= 2 ? 2.0 : 20.0);
  throw ProgramEnd{0};
}

}  // namespace kv
