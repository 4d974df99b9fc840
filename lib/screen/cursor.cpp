// The hardware cursor: its shape and place, hidden by parking it below the screen.
#include "lib/screen/screen.h"
#include "lib/screen/screen_state.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr int keep = -1;
constexpr int parkedRow0 = 43;  // the 44th row: below a 25- or 43-row screen

}  // namespace

void setCursor(int row, int column, int visible, int startLine, int endLine) {
  auto& video = pc::machine().video;
  ScreenState& kept = screenState();
  if (row != keep) kept.cursorRow = row;
  if (visible != keep) kept.cursorVisible = visible != 0;
  if (column == keep) column = video.cursorColumn0() + 1;
  if (startLine == keep) startLine = video.cursorStartLine();
  if (endLine == keep) endLine = video.cursorEndLine();
  if (kept.cursorRow == 0) kept.cursorRow = 1;
  if (column == 0) column = 1;
  video.setCursorShape(startLine, endLine);
  video.setCursorPosition(kept.cursorVisible ? kept.cursorRow - 1 : parkedRow0, column - 1);
}

}  // namespace kv
