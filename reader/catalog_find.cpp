/*
 * Runs the two catalog searches started from the screen, one for a text and one for a date. Each
 * asks for its input on row 24 and passes a ScreenQuery to searchAndList, which gathers hits
 * through searchFromScreen and then shows the hit list or a not-found notice. Prompt, progress and
 * notice share row 24, so each step holds a SavedStatusRow in a scope of its own.
 */
#include "reader/catalog_find.h"

#include <string>

#include "lib/input/field_editor.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"
#include "reader/catalog_search.h"
#include "reader/cp437_upper.h"
#include "reader/directory_search.h"
#include "reader/hit_list_window.h"
#include "reader/list_date.h"
#include "reader/matching_lines.h"
#include "reader/saved_status_row.h"

namespace kv {

namespace {

constexpr int statusRow = 24;
constexpr int rowCells = 80;
constexpr std::string_view datePrompt = "New since (mm-dd-yy): ";
constexpr std::string_view dateChars = "0123456789-";
constexpr int dateLength = 8;
constexpr std::size_t hitsBetweenLooks = 1024;  // hits between two counts on row 24

void clearStatusRow() {
  printAt(statusRow, 1, std::string(rowCells - 1, ' '), makeAttr(yellow, blue));
}

// The label and at most 23 characters of description take 33 columns, so padding to 34 leaves a
// blank before the count. The last resize fills 79 columns, which wipes what a longer text left
// behind.
void showProgress(std::string_view description, std::size_t hits) {
  std::string text = "Searching " + std::string(description.substr(0, 23));
  text.resize(34, ' ');
  text += groupedNumber(hits) + (hits == 1 ? " hit" : " hits") + "   Esc stops";
  text.resize(rowCells - 1, ' ');
  printAt(statusRow, 1, text, makeAttr(brightWhite, blue));
}

bool escPressed() {
  return pc::machine().keyboard.readNow() == keyEsc;
}

// Thrown out of the scan callbacks to leave the line scan and the walk over the files in one step.
struct SearchStopped {};

}  // namespace

void searchFromScreen(const CatalogHeader& header, const CatalogGrid& grid,
                      const ScreenQuery& query, CatalogHits& hits) {
  const MatchingLines::StartTest dated = datedOnOrAfter(query.since);
  try {
    visitEntryFiles(
        header, grid,
        [&](const EntryFile& entry) {
          showProgress(entry.description, hits.size());
          MatchingLines lines(entry.file, query.needle, dated);
          // Esc is looked for after each block of the file, so that it is seen at once.
          lines.afterEachBlock([] {
            if (escPressed()) throw SearchStopped{};
          });
          lines.scan([&](std::uint64_t number, std::string_view) {
            if (!hits.add(entry.cell, number, lines.lineOffset())) throw SearchStopped{};
            // Redraws at multiples of 1024 of the running total, so hits 1 to 3000 redraw twice,
            // at 1024 and 2048.
            if (hits.size() % hitsBetweenLooks == 0) showProgress(entry.description, hits.size());
          });
        },
        // An entry whose file is missing or cannot be read is passed over.
        [](const std::string&) {});
  } catch (const SearchStopped&) {
    // Two events end up here, Esc and a hit that add() refused; a capped list is not marked as
    // stopped too. Hits gathered so far stay in the list either way.
    if (!hits.capped()) hits.markStopped();
  }
}

void searchAndList(CatalogSelection& selection, const ScreenQuery& query, std::size_t capacity) {
  CatalogHits hits(capacity);
  {
    // Its scope closes before the hit list opens. When nothing was found it lasts until a key is
    // pressed, so the notice can be read.
    const SavedStatusRow row;
    searchFromScreen(selection.header, selection.grid, query, hits);
    if (hits.empty()) {
      clearStatusRow();
      printAt(statusRow, 1, "Not found", makeAttr(brightWhite, blue));
      beep();
      pc::machine().keyboard.waitKey();
      return;
    }
  }
  showHitList(selection, hits, query);
}

void findInCatalog(CatalogSelection& selection) {
  std::string text;
  {
    const SavedStatusRow row;
    text = askFindText();
  }
  if (!text.empty()) searchAndList(selection, {toUpperCp437(text), std::nullopt});
}

void findNewSince(CatalogSelection& selection) {
  std::optional<ListDate> since;
  {
    const SavedStatusRow row;
    // Declared outside the loop so that a rejected date is still there to correct; Esc or an empty
    // field leaves without a search.
    std::string text;
    for (;;) {
      printAt(statusRow, 1, datePrompt, makeAttr(brightWhite, blue));
      const FieldExit exit = editField({.maxLength = dateLength,
                                        .width = dateLength,
                                        .allowed = dateChars,
                                        .row = statusRow,
                                        .column = static_cast<int>(datePrompt.size()) + 1,
                                        .attr = fieldAttr},
                                       text);
      if (exit.key == codeEsc || text.empty()) return;
      since = parseListDate(text);
      if (since) break;
      beep();
    }
  }
  // The needle is empty, so the date alone selects the lines.
  searchAndList(selection, {{}, since});
}

}  // namespace kv
