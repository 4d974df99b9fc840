// The hardware cursor: its shape and place, hidden by parking it below the screen.
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

int cursorRow = 0;
int cursorColumn = 0;
int cursorVisible = 0;
int cursorStart = 0;
int cursorEnd = 0;

namespace {
constexpr int keep = -1;
constexpr int parkedRow0 = 43;  // the 44th row: below a 25- or 43-row screen
}  // namespace

void setCursor(int row, int column, int visible, int startLine, int endLine) {
  if (row != keep) cursorRow = row;
  if (column != keep) cursorColumn = column;
  if (visible != keep) cursorVisible = visible;
  if (startLine != keep) cursorStart = startLine;
  if (endLine != keep) cursorEnd = endLine;
  if (cursorRow == 0) cursorRow = 1;
  if (cursorColumn == 0) cursorColumn = 1;
  auto& video = pc::machine().video;
  video.setCursorShape(cursorStart, cursorEnd);
  video.setCursorPosition(cursorVisible != 0 ? cursorRow - 1 : parkedRow0, cursorColumn - 1);
}

}  // namespace kv
