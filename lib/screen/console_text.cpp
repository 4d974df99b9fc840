// Text through the console: colours, position, attributed and centred text, clearing.
#include <cmath>
#include <cstdint>

#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

void setColour(int foreground, int background) {
  pc::machine().console.setColours(foreground, background);
}

void locate(int row, int column) {
  pc::machine().console.locate(row, column);
}

void printText(std::string_view text) {
  pc::machine().console.write(text);
}

void printLine(std::string_view text) {
  auto& console = pc::machine().console;
  console.write(text);
  console.newLine();
}

void printBell() {
  pc::machine().console.bell();
}

void clearScreen() {
  auto& machine = pc::machine();
  auto& video = machine.video;
  const auto blank = static_cast<std::uint16_t>(' ' | (machine.console.attribute() << 8));
  for (int i = 0; i < video.rows() * pc::VideoMemory::columns; ++i) {
    video.poke(video.displaySegment(), i, blank);
  }
  machine.console.locate(1, 1);
  machine.presentSoon();
}

void printAt(int row, int column, std::string_view text, int attribute) {
  locate(row, column);
  // Splits the attribute into its low and high four bits: 112 gives foreground 0 on background 7.
  // These colours are not put back afterwards.
  setColour(attribute - 16 * (attribute / 16), attribute / 16);
  printText(text);
}

void printCentered(int row, int left, int right, std::string_view text, int attribute) {
  // An odd remainder leans left: 10 characters between columns 1 and 80 give 71 / 2, so column 35.
  const int twice = left + right - static_cast<int>(text.size());
  const int column = static_cast<int>(std::floor(twice / 2.0));
  printAt(row, column, text, attribute);
}

int makeAttr(int foreground, int background) {
  const int attribute = foreground + 16 * background;
  // The 16 in a blinking foreground (16 to 31) would land in the background bits; 112 more lifts
  // it to bit 7. Foreground 20 on 1 gives 148, which is 128 + 16 + 4.
  return foreground > 15 ? attribute + 112 : attribute;
}

int roundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  auto result = static_cast<int>(lower);
  // 2.5 stays 2 and 3.5 becomes 4. Testing for != 0 also catches negative odd values, whose
  // remainder is -1.
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}

int centredColumn(std::size_t width) {
  // Widths 9 and 11 give 36.5 and 35.5, and both round to column 36.
  return roundHalfEven((80.0 - static_cast<double>(width)) / 2 + 1);
}

}  // namespace kv
