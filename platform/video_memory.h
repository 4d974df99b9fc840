#pragma once
// The PC's text screen: screen memory at segments B800h (colour) and B000h (monochrome), the BIOS
// data area values the programs read, the CRT status ports and the hardware cursor.
// A cell is 16 bits: character (code page 437) in the low byte, attribute in the high byte.

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

inline constexpr std::uint16_t colourSegment = 0xB800;
inline constexpr std::uint16_t monoSegment = 0xB000;
inline constexpr int colourStatusPort = 0x3DA;
inline constexpr int monoStatusPort = 0x3BA;

class VideoMemory {
 public:
  static constexpr int columns = 80;
  static constexpr int segmentCells = 16384;  // 32 KB of cells per segment

  // mode: 3 (colour) or 7 (monochrome); rows: 25, 43 or 50.
  explicit VideoMemory(int mode = 3, int rows = 25);

  // BIOS video service 0Fh.
  int videoMode() const { return mode_; }
  int biosColumns() const { return columns; }
  // BIOS data area 0040:0049, 0040:004A, 0040:0084 (last row counted from 0).
  int biosVideoMode() const { return mode_; }
  int biosLastRow() const { return biosLastRow_; }
  void setBiosLastRow(int lastRow) { biosLastRow_ = lastRow; }  // some adapters record 0
  int rows() const { return rows_; }

  // The segment the display shows in the current mode.
  std::uint16_t displaySegment() const { return mode_ >= 7 ? monoSegment : colourSegment; }

  // Cell access by segment and cell index (byte offset / 2). Out-of-range indices are ignored
  // on writes and read as 0.
  std::uint16_t peek(std::uint16_t segment, int cellIndex) const;
  void poke(std::uint16_t segment, int cellIndex, std::uint16_t cell);

  // The displayed cell at 1-based (row, column); what the user sees before any mouse overlay.
  std::uint16_t cellAt(int row, int column) const;
  std::uint8_t charAt(int row, int column) const {
    return static_cast<std::uint8_t>(cellAt(row, column) & 0xFF);
  }
  std::uint8_t attrAt(int row, int column) const {
    return static_cast<std::uint8_t>(cellAt(row, column) >> 8);
  }

  // CRT status port: bit 0 (and bit 3) alternate on every read, so every retrace wait ends at once.
  int readStatusPort(int port);
  int lastPolledPort() const { return lastPolledPort_; }

  // Hardware cursor (BIOS services 01h and 02h), 0-based position as the BIOS holds it.
  void setCursorShape(int startLine, int endLine);
  void setCursorPosition(int row0, int column0);
  int cursorStartLine() const { return cursorStart_; }
  int cursorEndLine() const { return cursorEnd_; }
  int cursorRow0() const { return cursorRow0_; }
  int cursorColumn0() const { return cursorColumn0_; }
  // Shown when placed on the screen and the shape is not switched off (bit 5 of the start line).
  bool cursorShown() const;

  // Bumped on every change to displayed cells or the cursor; lets the back end skip idle frames.
  std::uint64_t generation() const { return generation_; }

 private:
  std::vector<std::uint16_t>& segmentCellsOf(std::uint16_t segment);
  int mode_;
  int rows_;
  int biosLastRow_;
  std::vector<std::uint16_t> colour_;
  std::vector<std::uint16_t> mono_;
  int statusToggle_ = 0;
  int lastPolledPort_ = 0;
  // The run-time hides the cursor until a program shapes or places it (bit 5: cursor off).
  int cursorStart_ = 0x20 | 6;
  int cursorEnd_ = 7;
  int cursorRow0_ = 0;
  int cursorColumn0_ = 0;
  std::uint64_t generation_ = 1;
};

}  // namespace pc
