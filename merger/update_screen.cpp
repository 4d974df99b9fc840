/*
 * Asks for the date of update and a confirmation, then merges one cell or the whole catalog. Two
 * nested loops steer it: after a missing update file the date is asked again on the same screen,
 * while a refused confirmation draws the screen afresh. The date lives in the caller's string and
 * so outlasts the screen. Esc in the date field, a merge that found its update file or a finished
 * automatic run returns to the caller.
 */
#include "merger/update_screen.h"

#include <string>

#include "catalog/catalog_page.h"
#include "lib/input/field_editor.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "merger/merge_engine.h"
#include "merger/update_file.h"
#include "platform/ascii_case.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr std::string_view screenNotice = " Date of update as mmyy ";
constexpr int labelColumn = 20;
constexpr int valueColumn = 40;
constexpr int fileRow = 10, dateRow = 11, promptRow = 12;
constexpr int dateLength = 4;
constexpr char horizontalLine = '\xC4';

void drawRuleRow() {
  // 78 cells from column 2 end at column 79, so columns 1 and 80 keep what they show.
  printAt(25, 2, std::string(78, horizontalLine), makeAttr(lightCyan, blue));
}

// Clears the lower part of the main screen and shows the notice and what is being updated.
void drawUpdateScreen(const CatalogSelection& selection, bool autoMode) {
  if (selection.mouse().mousePresent()) selection.mouse().mouseHide();
  for (int row = 6; row <= 24; ++row)
    printAt(row, 2, std::string(78, ' '), makeAttr(lightCyan, blue));
  // The rule comes first because the notice and the ESC label are printed over parts of it.
  drawRuleRow();
  printAt(25, centredColumn(screenNotice.size()), screenNotice, makeAttr(lightCyan, blue));
  printAt(25, 74, " ESC ", makeAttr(brightWhite, blue));
  printAt(fileRow, labelColumn, "File being updated: ", makeAttr(yellow, blue));
  // The label is 20 characters wide, so the text that follows it starts at column 40, which is
  // valueColumn.
  setColour(brightWhite, blue);
  printText(autoMode ? "All Files (auto mode)"
                     : shownDescription(selection.grid, selection.highlightCell));
  printAt(dateRow, labelColumn, "Date of update    : ", makeAttr(yellow, blue));
}

// The date prompt until a date of 4 digits is accepted (true) or Esc leaves it (false).
bool editUpdateDate(std::string& updateDate) {
  for (;;) {
    const FieldExit ended = editField({.maxLength = dateLength,
                                       .width = dateLength,
                                       .allowed = digitChars,
                                       .row = dateRow,
                                       .column = valueColumn,
                                       .attr = makeAttr(black, white)},
                                      updateDate);
    // Esc is tested before the length, so it leaves the field even when four characters stand in
    // it; a shorter text starts the editing again.
    if (ended.key == codeEsc) return false;
    if (updateDate.size() == dateLength) return true;
  }
}

bool confirmed() {
  printAt(promptRow, labelColumn, "Proceed (y/n)     : ", makeAttr(yellow, blue));
  setColour(brightWhite, blue);
  printText("Yes");
  const int firstLine = getVideoMode() < 7 ? 6 : 12;
  setCursor(promptRow, valueColumn, 1, firstLine, firstLine + 1);
  const std::string key = pc::machine().keyboard.waitKey();
  setCursor(-1, -1, 0, -1, -1);
  // 30 blanks from column 20 reach column 49 and so cover both the label and the answer at column
  // 40.
  printAt(promptRow, labelColumn, std::string(30, ' '), makeAttr(brightWhite, blue));
  // Any key but y or Y counts as a refusal, and so does a key string of more than one character.
  return key.size() == 1 && pc::asciiUpper(key[0]) == 'Y';
}

void reportMissingUpdate() {
  printAt(promptRow, labelColumn, "Update file not found", makeAttr(red, black));
  beep();
  pc::machine().clock.pause(2);
  // The message is 21 characters long; the blanks also bring back the blue background under it.
  printAt(promptRow, labelColumn, std::string(21, ' '), makeAttr(lightCyan, blue));
}

// Every cell in fill order, empty ones too; a cell without an update file is passed over.
void runAutomatic(const CatalogSelection& selection, const std::string& extension) {
  forEachCell(selection.grid, [&](const CatalogCell& autoCell, const CatalogEntry&) {
    // Wipes columns 40 to 77, or the tail of a longer description from the cell before would stay
    // visible.
    printAt(fileRow, valueColumn, std::string(38, ' '), makeAttr(brightWhite, blue));
    printAt(fileRow, valueColumn, shownDescription(selection.grid, autoCell) + "  (Auto Mode)",
            makeAttr(brightWhite, blue));
    // Progress lines are written in whatever colours are current, so the white of the description
    // is replaced before the merge.
    setColour(yellow, blue);
    mergeOne(selection.header, selection.grid, autoCell, extension);
  });
}

}  // namespace

void runUpdateScreen(const CatalogSelection& selection, std::string& updateDate, bool autoMode) {
  for (;;) {
    drawUpdateScreen(selection, autoMode);
    for (;;) {
      if (!editUpdateDate(updateDate)) return;
      const std::string extension = updateExtension(updateDate);
      if (!confirmed()) break;
      // Covers the notice and the ESC label on row 25 before merging starts.
      drawRuleRow();
      if (autoMode) {
        runAutomatic(selection, extension);
        return;
      }
      if (mergeOne(selection.header, selection.grid, selection.highlightCell, extension)
              .updateFound)
        return;
      reportMissingUpdate();
    }
  }
}

}  // namespace kv
