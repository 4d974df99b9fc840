/*
 * Brings a terminal from what it shows to the next frame with as few bytes as the recorded state
 * allows. render() compares each cell with shown_, collects the changed ones through writeCell()
 * and then puts the cursor where the frame wants it. The record of position, style, visibility and
 * shape changes as bytes are appended, so the returned string must be sent whole and in order.
 * invalidate() marks the record stale, and the next full frame starts with a clear.
 */
#include "platform/terminal/screen_writer.h"

namespace pc {

namespace {

constexpr const char* hideCursor = "\x1b[?25l";
constexpr const char* showCursorSequence = "\x1b[?25h";

// Splits `text` at blanks into lines of at most `width` characters (longer words are cut).
std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
  // The width must be at least 1, since the cutting loop below would never shorten a line at 0. At
  // width 20 the notice for 25 rows becomes "Please enlarge the", "terminal to at least" (exactly
  // 20) and "80 x 25".
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void ScreenWriter::resize(int columns, int rows) {
  terminalColumns_ = columns;
  terminalRows_ = rows;
  invalidate();
}

void ScreenWriter::invalidate() {
  needsClear_ = true;
  noticeShown_ = false;
  // A stop gives the terminal its own cursor shape back and the continue hides the cursor.
  cursorVisible_.reset();
  cursorShape_.reset();
}

std::string ScreenWriter::tooSmallNotice(int rows) {
  return "Please enlarge the terminal to at least 80 x " + std::to_string(rows);
}

bool ScreenWriter::tooSmallFor(const ScreenFrame& frame) const {
  return (terminalColumns_ > 0 && terminalColumns_ < ScreenFrame::columns) ||
         (terminalRows_ > 0 && terminalRows_ < frame.rows);
}

void ScreenWriter::clearTerminal(std::string& out, std::size_t cellCount) {
  out += "\x1b[0m\x1b[2J";
  style_ = CellStyle{};
  cursorKnown_ = false;
  // Cells are 16 bits wide and unknownCell is 32 bits of ones, so each comparison in render()
  // fails and the whole frame is drawn.
  shown_.assign(cellCount, unknownCell);
  needsClear_ = false;
}

void ScreenWriter::moveTo(std::string& out, int row0, int column0) {
  if (cursorKnown_ && cursorRow0_ == row0 && cursorColumn0_ == column0) return;
  // Positions are 0-based here and 1-based in the sequence: row 4, column 9 is sent as CSI 5;10 H.
  out += "\x1b[" + std::to_string(row0 + 1) + ';' + std::to_string(column0 + 1) + 'H';
  cursorKnown_ = true;
  cursorRow0_ = row0;
  cursorColumn0_ = column0;
}

void ScreenWriter::writeCell(std::string& out, int row0, int column0, std::uint16_t cell) {
  moveTo(out, row0, column0);
  const RenderedAttribute rendered = renderAttribute(static_cast<std::uint8_t>(cell >> 8), mode_);
  appendStyleChange(out, style_, rendered.style, mode_);
  style_ = rendered.style;
  glyphs_.append(out, rendered.hidden ? std::uint8_t{' '} : static_cast<std::uint8_t>(cell & 0xFF));
  // Column 80 is past the frame: the next cell is reached by a move whatever the terminal does.
  ++cursorColumn0_;
}

void ScreenWriter::showCursor(std::string& out, const FrameCursor& cursor) {
  if (!cursor.visible) {
    // An unset cursorVisible_ differs from both true and false, so the first call after
    // invalidate() sends the sequence in either case.
    if (cursorVisible_ != false) out += hideCursor;
    cursorVisible_ = false;
    return;
  }
  moveTo(out, cursor.row0, cursor.column0);
  if (cursorShape_ != cursor.shape) {
    // Blinking, as the PC's hardware cursor.
    out += cursor.shape == CursorShape::block ? shapes_.block : shapes_.underline;
    cursorShape_ = cursor.shape;
  }
  if (cursorVisible_ != true) out += showCursorSequence;
  cursorVisible_ = true;
}

std::string ScreenWriter::renderNotice(const ScreenFrame& frame) {
  std::string out;
  if (noticeShown_) return out;
  out += hideCursor;
  cursorVisible_ = false;
  clearTerminal(out, 0);
  needsClear_ = true;  // the frame is drawn afresh once the terminal is large enough
  const std::size_t width = terminalColumns_ > 0 ? static_cast<std::size_t>(terminalColumns_) : 80;
  int row0 = 0;
  for (const std::string& line : wrapWords(tooSmallNotice(frame.rows), width)) {
    if (terminalRows_ > 0 && row0 >= terminalRows_) break;
    moveTo(out, row0++, 0);
    out += line;
    // The line was written without writeCell(), so the recorded column is no longer right and the
    // next line needs an explicit move.
    cursorKnown_ = false;
  }
  noticeShown_ = true;
  return out;
}

std::string ScreenWriter::render(const ScreenFrame& frame) {
  if (tooSmallFor(frame)) return renderNotice(frame);
  noticeShown_ = false;
  std::string out;
  if (needsClear_ || shown_.size() != frame.cells.size()) clearTerminal(out, frame.cells.size());
  // Cells are gathered apart from out, because only after the comparison is it known whether the
  // cursor has to be hidden ahead of them.
  std::string cells;
  for (int row0 = 0; row0 < frame.rows; ++row0) {
    for (int column0 = 0; column0 < ScreenFrame::columns; ++column0) {
      const std::size_t index = static_cast<std::size_t>(row0 * ScreenFrame::columns + column0);
      if (shown_[index] == frame.cells[index]) continue;
      writeCell(cells, row0, column0, frame.cells[index]);
      shown_[index] = frame.cells[index];
    }
  }
  // A visible cursor is hidden while cells are drawn, so it does not flit across the screen.
  if (!cells.empty() && cursorVisible_ == true) {
    out += hideCursor;
    cursorVisible_ = false;
  }
  glyphs_.finish(cells);
  out += cells;
  showCursor(out, frame.cursor);
  return out;
}

}  // namespace pc
