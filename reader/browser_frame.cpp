#include "reader/browser_frame.h"

#include <algorithm>
#include <array>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "reader/reader_state.h"

namespace kv {

namespace {

constexpr int frameRows = 25;
constexpr int legendColumn = 30;
constexpr int descriptionShown = 23;
const char horizontalLine = static_cast<char>(196);

struct LegendWord {
  int first, last;
  const KeyString* key;  // the named key string, or null for a letter
  char letter;
};

}  // namespace

void drawBrowserFrame(std::string_view description) {
  const int frame = makeAttr(lightCyan, blue);
  const int bright = makeAttr(brightWhite, blue);
  printAt(1, 1, std::string(1, horizontalLine), frame);
  printAt(1, 80, std::string(1, horizontalLine), frame);
  printAt(frameRows, 1, std::string(80, horizontalLine), frame);
  for (int row = frameRows - 1; row >= 2; --row) printAt(row, 1, std::string(80, ' '), frame);
  printAt(1, titleColumn, readerIdentity().titleText, bright);
  std::string shown(description.substr(0, descriptionShown));
  printAt(frameRows, 3, " " + shown + " ", bright);
  printAt(frameRows, legendColumn, " P", bright);
  printAt(frameRows, legendColumn + 2, "rint  ", frame);
  printAt(frameRows, legendColumn + 8, "S", bright);
  std::string rest = "earch  PgUp  PgDn  ";
  rest += static_cast<char>(24);
  rest += "  ";
  rest += static_cast<char>(25);
  rest += "  Esc  Home  End ";
  printAt(frameRows, legendColumn + 9, rest, frame);
}

std::string legendKeyAt(int column) {
  const std::array<LegendWord, 9> words = {{{31, 35, nullptr, 'P'},
                                            {38, 43, nullptr, 'S'},
                                            {46, 49, &keyPgUp, 0},
                                            {52, 55, &keyPgDn, 0},
                                            {58, 58, &keyUp, 0},
                                            {61, 61, &keyDown, 0},
                                            {64, 66, &keyEsc, 0},
                                            {69, 72, &keyHome, 0},
                                            {75, 77, &keyEnd, 0}}};
  const auto word = std::find_if(words.begin(), words.end(), [column](const LegendWord& w) {
    return column >= w.first && column <= w.last;
  });
  if (word == words.end()) return {};
  return word->key != nullptr ? *word->key : std::string(1, word->letter);
}

}  // namespace kv
