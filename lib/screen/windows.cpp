// The window stack: each window saves the screen under it (and under its shadow) into one pool
// allocated at start-up, and gives it back when it closes.
#include "lib/screen/windows.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/screen/explode_steps.h"
#include "lib/screen/screen.h"
#include "lib/screen/screen_state.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace kv {

namespace {

constexpr int openWindowAddress = 211;  // shown in the error report

// The fields follow the order of the numbers in the table below, which fills them by position; the
// numbers are code page 437 line characters.
struct Frame {
  unsigned char topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight;
};

constexpr std::array<Frame, 5> frames{{
    {218, 196, 191, 179, 179, 192, 196, 217},  // single
    {201, 205, 187, 186, 186, 200, 205, 188},  // double
    {214, 196, 183, 186, 186, 211, 196, 189},  // double sides
    {213, 205, 184, 179, 179, 212, 205, 190},  // double top and bottom
    {17, 205, 187, 186, 186, 200, 205, 188},   // double with marker
}};

// The area saved on opening and restored on closing, shadow included.
Box saveRectangle(int row, int col, int height, int width, int shadow) {
  // A left shadow moves the start two columns left: a window at row 5, column 10, 6 high and 20
  // wide saves 7 rows of 22 cells from column 8.
  if (shadow == 1) return {row, col - 2, height + 1, width + 2};
  if (shadow == 2) return {row, col, height + 1, width + 2};
  return {row, col, height, width};
}

Box saveRectangle(const WindowEntry& e) {
  return saveRectangle(e.row, e.col, e.height, e.width, e.shadow);
}

void printGlyph(int row, int col, unsigned char glyph, int attr) {
  printAt(row, col, std::string(1, static_cast<char>(glyph)), attr);
}

// Paints black cells in two strips, one beside the window and one below it, both starting one row
// or two columns in. They must stay inside saveRectangle's area, or closing the window would leave
// part of the shadow behind.
void drawShadow(const WindowEntry& e) {
  if (e.shadow == 1) {
    QFILL(e.row + 1, e.col - 2, e.height - 1, 2, ' ', 0);
    QFILL(e.row + e.height, e.col - 2, 1, e.width, ' ', 0);
  } else if (e.shadow == 2) {
    QFILL(e.row + 1, e.col + e.width, e.height - 1, 2, ' ', 0);
    QFILL(e.row + e.height, e.col + 2, 1, e.width, ' ', 0);
  }
}

// Windows count from 1, so with none open this is entry 0, which stays all zeros.
const WindowEntry& topWindow() {
  const ScreenState& state = screenState();
  return state.entries[static_cast<std::size_t>(state.windowCount)];
}

}  // namespace

int windowCount() {
  return screenState().windowCount;
}

void initWindows() {
  ScreenState& state = screenState();
  state.windowCount = 0;
  // Zeroed entries also put the first window's saveStart at 0. Windows still open are forgotten
  // without restoring the screen under them.
  state.entries = {};
  state.savePool.assign(savePoolCells, 0);
}

// Checks everything before changing any state, then records the window, saves the screen under it
// and only then draws.
void openWindow(const WindowLayout& window) {
  const auto [row, column, height, width, attribute, frameStyle, shadow, explode] = window;
  const Box save = saveRectangle(row, column, height, width, shadow);
  ScreenState& state = screenState();
  int& windowCount = state.windowCount;
  auto& entries = state.entries;
  auto& savePool = state.savePool;
  const int n = windowCount + 1;
  // The previous openWindow left this start in the entry; for the first window it is 0.
  const int start = entries[static_cast<std::size_t>(windowCount + 1)].saveStart;
  // An empty rectangle counts as 0 cells; two negative sizes would otherwise multiply to a
  // positive count.
  const int savedCells = save.height > 0 && save.width > 0 ? save.height * save.width : 0;
  // The animation divides by the height and never ends for a negative one.
  if (explode == 1 && height < 1) pc::raiseError(pc::err::illegalFunctionCall, openWindowAddress);
  // A stack or pool overrun would write past the arrays: refuse it as BASIC would.
  if (n > maxWindows || start < 0 || start + savedCells > static_cast<int>(savePool.size())) {
    // With n at most 29, the write to entry n + 1 below stays within the 31 entries.
    pc::raiseError(pc::err::subscriptOutOfRange, openWindowAddress);
  }
  windowCount = n;
  auto& entry = entries[static_cast<std::size_t>(n)];
  // The step is twice the saved cells plus one: a first window saving 7 by 22 cells puts the next
  // start at 309.
  entries[static_cast<std::size_t>(n + 1)].saveStart = start + 2 * save.height * save.width + 1;
  entry.row = row;
  entry.col = column;
  entry.height = height;
  entry.width = width;
  entry.attr = attribute;
  entry.shadow = shadow;
  // Has to come before any drawing, or the window itself would be saved as its background.
  QSAVE(save.row, save.column, save.height, save.width, savePool.data() + start);
  if (explode == 1) {
    ExplodeSteps steps(row, column, height, width);
    // Each box covers the one before, so nothing is erased between steps, and the last is the
    // window's own frame.
    for (Box box{}; steps.next(box);) {
      drawBox(box.row, box.column, box.height, box.width, attribute, frameStyle);
    }
  } else {
    drawBox(row, column, height, width, attribute, frameStyle);
  }
  drawShadow(entry);
}

void drawBox(int row, int column, int height, int width, int attribute, int frameStyle) {
  // A frame needs at least one cell inside it, so smaller boxes, such as the first steps of an
  // opening, draw nothing.
  if (height <= 2 || width <= 2) return;
  // Any style outside the table gives a plain filled rectangle without a border.
  if (frameStyle < 1 || frameStyle > 5) {
    QFILL(row, column, height, width, ' ', attribute);
    return;
  }
  const Frame& f = frames[static_cast<std::size_t>(frameStyle - 1)];
  const int bottomRow = row + height - 1;
  const int rightColumn = column + width - 1;
  printGlyph(row, column, f.topLeft, attribute);
  QFILL(row, column + 1, 1, width - 2, f.top, attribute);
  printGlyph(row, rightColumn, f.topRight, attribute);
  QFILL(row + 1, column, height - 2, 1, f.left, attribute);
  QFILL(row + 1, rightColumn, height - 2, 1, f.right, attribute);
  printGlyph(bottomRow, column, f.bottomLeft, attribute);
  QFILL(bottomRow, column + 1, 1, width - 2, f.bottom, attribute);
  printGlyph(bottomRow, rightColumn, f.bottomRight, attribute);
  QFILL(row + 1, column + 1, height - 2, width - 2, ' ', attribute);
}

void windowTitle(int position, std::string_view text) {
  const WindowEntry& w = topWindow();
  const int length = static_cast<int>(text.size());
  const int right = w.col + w.width - 1;
  // Positions 1 to 3 lie on the top border and 4 to 6 on the bottom one, each going left, centre,
  // right.
  const int row = position <= 3 ? w.row : w.row + w.height - 1;
  switch (position) {
    case 1:
    case 4:
      printAt(row, w.col + 2, text, w.attr);
      break;
    case 2:
    case 5:
      printCentered(row, w.col, right, text, w.attr);
      break;
    case 3:
    case 6:
      // Mirrors the left title's gap: at column 10, width 20, five characters take columns 23 to
      // 27, leaving one border cell and the corner.
      printAt(row, w.col + w.width - length - 2, text, w.attr);
      break;
    default:
      break;
  }
}

void clearWindow() {
  const WindowEntry& w = topWindow();
  // Stays one cell inside the edges so that the frame and titles survive.
  QFILL(w.row + 1, w.col + 1, w.height - 2, w.width - 2, ' ', w.attr);
}

void printInWindow(int relRow, int relColumn, std::string_view text) {
  const WindowEntry& w = topWindow();
  // Offsets count from the frame's corner, so 1, 1 is the first cell inside it. The text is not
  // clipped to the window.
  printAt(w.row + relRow, w.col + relColumn, text, w.attr);
}

void closeWindow() {
  int& windowCount = screenState().windowCount;
  if (windowCount == 0) {
    printLine("NO WINDOW TO REMOVE");
    return;
  }
  const WindowEntry& w = topWindow();
  // Recomputed from the stored size and shadow, so it matches the area openWindow saved.
  const Box save = saveRectangle(w);
  QREST(save.row, save.column, save.height, save.width,
        screenState().savePool.data() + w.saveStart);
  // Lowered last, because topWindow finds the entry through this count. The entry keeps its
  // saveStart, so the next window reuses the same pool space.
  --windowCount;
}

void beep() {
  pc::machine().speaker.tone(54, 1);
}

}  // namespace kv
