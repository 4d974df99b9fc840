// The hardware cursor: its shape and place, hidden by parking it below the screen.
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr int keep = -1;
constexpr int parkedRow0 = 43;  // the 44th row: below a 25- or 43-row screen

// The machine holds the shape and the column; a parked cursor loses its row, so the row it goes
// back to and whether it is shown are kept here.
struct CursorPlace {
  int row = 0;
  bool visible = false;
};

CursorPlace& place() {
  static CursorPlace kept;
  return kept;
}

}  // namespace

void setCursor(int row, int column, int visible, int startLine, int endLine) {
  auto& video = pc::machine().video;
  CursorPlace& kept = place();
  if (row != keep) kept.row = row;
  if (visible != keep) kept.visible = visible != 0;
  if (column == keep) column = video.cursorColumn0() + 1;
  if (startLine == keep) startLine = video.cursorStartLine();
  if (endLine == keep) endLine = video.cursorEndLine();
  if (kept.row == 0) kept.row = 1;
  if (column == 0) column = 1;
  video.setCursorShape(startLine, endLine);
  video.setCursorPosition(kept.visible ? kept.row - 1 : parkedRow0, column - 1);
}

}  // namespace kv
