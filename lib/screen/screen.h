#pragma once
// Direct text-screen access: video mode, screen memory rectangles, cells, the hardware cursor and
// coloured text through the console.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv {

// Colour scheme.
inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
                     white = 7, grey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11,
                     lightRed = 12, lightMagenta = 13, yellow = 14, brightWhite = 15;
inline constexpr int fieldAttr = white * 16 + black;         // 112
inline constexpr int brightAttr = black * 16 + brightWhite;  // 15

// The video mode and what follows from it, read from the machine on every call.
int getVideoMode();
std::uint16_t videoSegment();  // the monochrome segment from mode 7 up
bool retraceWait();            // every colour adapter waits, not only those that show snow
// The rows of the text screen by the BIOS's last row: 43 and 50 for the EGA and VGA modes, else
// 25.
int screenRows();

void QFILL(int row, int column, int height, int width, int character, int attribute);
void QSAVE(int row, int column, int height, int width, std::uint16_t* buffer);
void QREST(int row, int column, int height, int width, const std::uint16_t* buffer);
void writeCells(int row, int column, int rowCount, int cellCount, std::string_view characters,
                std::string_view attributes);
// The hardware cursor; an argument of -1 keeps what the last call gave. Hidden, it is parked
// below the screen and comes back to its row when shown again.
void setCursor(int row, int column, int visible, int startLine, int endLine);
void printAt(int row, int column, std::string_view text, int attribute);
void printCentered(int row, int left, int right, std::string_view text, int attribute);
int makeAttr(int foreground, int background);

// The console as BASIC's COLOR, LOCATE and PRINT reach it.
void setColour(int foreground, int background);
void locate(int row, int column);
void printText(std::string_view text);  // at the cursor, no line end
void printLine(std::string_view text);  // then the cursor goes to the next line
void printBell();                       // the bell character
void clearScreen();                     // CLS in the current colours, cursor to 1,1

// Rounds to the nearest whole number, halves to the even neighbour (BASIC's CINT).
int roundHalfEven(double value);
// The first column of a text of `width` characters centred on the 80 columns, a half column
// rounded to even.
int centredColumn(std::size_t width);

}  // namespace kv
