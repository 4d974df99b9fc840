#pragma once
// Turns frames into terminal output. Keeps what the terminal shows next to what it should show
// and writes only the cells that differ, moving the cursor only where the next changed cell is
// not the one after the last written, and changing SGR only where the style changes. A terminal
// smaller than the frame shows a notice instead until it is large enough.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen_frame.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/glyph_set.h"

namespace pc {

// The terminal's strings for the two cursor shapes of the PC; empty ones leave the shape alone.
struct CursorShapes {
  std::string block;
  std::string underline;
};

class ScreenWriter {
 public:
  explicit ScreenWriter(ColourMode mode, GlyphSet glyphs = {}, CursorShapes shapes = {})
      : mode_(mode), glyphs_(std::move(glyphs)), shapes_(std::move(shapes)) {}

  // The terminal's size in cells (0 when unknown: taken as large enough). The next frame clears
  // the terminal and draws everything.
  void resize(int columns, int rows);
  // The terminal's content and cursor are unknown (after a stop and continue): redraw everything
  // and set the cursor's shape and visibility again.
  void invalidate();

  // The bytes that bring the terminal from what it shows to `frame`; empty when nothing changed.
  std::string render(const ScreenFrame& frame);

  static std::string tooSmallNotice(int rows);

 private:
  static constexpr std::uint32_t unknownCell = 0xFFFFFFFF;
  bool tooSmallFor(const ScreenFrame& frame) const;
  std::string renderNotice(const ScreenFrame& frame);
  void clearTerminal(std::string& out, std::size_t cellCount);
  void moveTo(std::string& out, int row0, int column0);
  void writeCell(std::string& out, int row0, int column0, std::uint16_t cell);
  void showCursor(std::string& out, const FrameCursor& cursor);

  ColourMode mode_;
  GlyphSet glyphs_;
  CursorShapes shapes_;
  int terminalColumns_ = 0;
  int terminalRows_ = 0;
  bool needsClear_ = true;
  bool noticeShown_ = false;
  std::vector<std::uint32_t> shown_;
  std::optional<CellStyle> style_;
  bool cursorKnown_ = false;
  int cursorRow0_ = 0;
  int cursorColumn0_ = 0;
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> cursorShape_;
};

}  // namespace pc
