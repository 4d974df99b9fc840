#include "reader/browser_frame.h"

#include <array>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"

namespace kv {

namespace {

constexpr int frameRows = 25;
constexpr int legendColumn = 30;
constexpr int descriptionShown = 23;
const char horizontalLine = static_cast<char>(196);

// A word of the legend and the key a click on it stands for. The word's first `brightLetters`
// characters name a letter key and are drawn in bright white.
struct LegendWord {
  std::string_view text;
  std::size_t brightLetters;
  std::string key;
};

std::array<LegendWord, 9> legendWords() {
  return {{{"Print", 1, "P"},
           {"Search", 1, "S"},
           {"PgUp", 0, std::string(keyPgUp)},
           {"PgDn", 0, std::string(keyPgDn)},
           {"\x18", 0, std::string(keyUp)},
           {"\x19", 0, std::string(keyDown)},
           {"Esc", 0, std::string(keyEsc)},
           {"Home", 0, std::string(keyHome)},
           {"End", 0, std::string(keyEnd)}}};
}

// The legend from column 30: each word with a blank on either side, end to end, so the words
// stand two blanks apart. Calls visit(word, first column of the word) for each.
template <typename Visit>
void forEachLegendWord(Visit visit) {
  int column = legendColumn + 1;
  for (const LegendWord& word : legendWords()) {
    visit(word, column);
    column += static_cast<int>(word.text.size()) + 2;
  }
}

void drawLegend(int frame, int bright) {
  forEachLegendWord([&](const LegendWord& word, int column) {
    // The legend's opening blank goes with the first word's bright letter.
    const bool opening = column == legendColumn + 1;
    printAt(frameRows, column - 1, " ", opening ? bright : frame);
    printAt(frameRows, column, word.text.substr(0, word.brightLetters), bright);
    std::string rest(word.text.substr(word.brightLetters));
    printAt(frameRows, column + static_cast<int>(word.brightLetters), rest + ' ', frame);
  });
}

}  // namespace

int browserTitleColumn() {
  const auto titleLength = static_cast<double>(readerIdentity().titleText.size());
  return 1 + roundHalfEven((80 - titleLength) / 2);
}

void drawBrowserFrame(std::string_view description) {
  const int frame = makeAttr(lightCyan, blue);
  const int bright = makeAttr(brightWhite, blue);
  printAt(1, 1, std::string(1, horizontalLine), frame);
  printAt(1, 80, std::string(1, horizontalLine), frame);
  printAt(frameRows, 1, std::string(80, horizontalLine), frame);
  for (int row = frameRows - 1; row >= 2; --row) printAt(row, 1, std::string(80, ' '), frame);
  printAt(1, browserTitleColumn(), readerIdentity().titleText, bright);
  std::string shown(description.substr(0, descriptionShown));
  printAt(frameRows, 3, " " + shown + " ", bright);
  drawLegend(frame, bright);
}

std::string legendKeyAt(int column) {
  std::string key;
  forEachLegendWord([&](const LegendWord& word, int first) {
    if (column >= first && column < first + static_cast<int>(word.text.size())) key = word.key;
  });
  return key;
}

}  // namespace kv
