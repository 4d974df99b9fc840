/*
 * Draws the settings form and runs its editing loop. editSettings edits a copy of one field's
 * text, and fieldStep checks it and stores it in the caller's settings or has the same field
 * edited again. F10 accepts the form only after the extension and header have each passed their
 * check, which the caller's flags record, and the temporary name collides with nothing. Values are
 * stored field by field, so leaving with Esc drops only the text being edited and keeps earlier
 * changes.
 */
#include "splitter/settings_form.h"

#include <algorithm>
#include <string>
#include <utility>

#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/field_editor.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"
#include "splitter/name_conflicts.h"
#include "splitter/settings_checks.h"
#include "splitter/settings_fields.h"

namespace kv {

namespace {

constexpr int messageRow = 16, messageColumn = 20;
// Each count must cover its longest message: a 20-character name makes a not-found text of 16 + 20
// + 4 = 40, and the extension text has 32.
constexpr int notFoundBlanks = 54, invalidExtensionBlanks = 35;

constexpr std::string_view frameNotice = " Korvane Software - RBBS/FMS tools ";

// A refusal on the message line: shown with a bell in red on black, cleared after a second.
void showMessage(std::string_view text, int blanks) {
  setColour(red, black);
  locate(messageRow, messageColumn);
  printText(text);
  printBell();
  pc::machine().clock.pause(1);
  setColour(yellow, blue);
  // Blanks in the form's own colours wipe both the text and its black background.
  locate(messageRow, messageColumn);
  printText(std::string(static_cast<std::size_t>(blanks), ' '));
}

void showNotFound(const std::string& name) {
  showMessage("*** Cannot find " + name + " ***", notFoundBlanks);
}

// Whether the temporary name may be used; when not, the message says why.
bool temporaryNameAccepted(const SplitterSettings& settings) {
  const TemporaryConflict conflict = temporaryNameConflict(settings);
  if (conflict == TemporaryConflict::none) return true;
  const std::string text =
      "*** " + settings.temporaryName + " " + std::string(conflictReason(conflict)) + " ***";
  // Kept to the message row, however long a name the settings file gave.
  const std::size_t room = 80 - messageColumn + 1;
  // From column 20 to 80 there is room for 61 characters. A 70-character text is cut to 61 and
  // wiped with 61 blanks; a 30-character one is wiped with 54.
  showMessage(text.substr(0, std::min(text.size(), room)),
              static_cast<int>(std::clamp<std::size_t>(text.size(), notFoundBlanks, room)));
  return false;
}

// One field's own step after its edit. Returns whether the field stored a value (the form may go
// on); false means the field is edited again.
bool fieldStep(SettingField field, const std::string& typed, int functionKey,
               SplitterSettings& settings, FormFlags& flags) {
  std::string& value = settingValue(settings, field);
  const bool help = functionKey == 1;
  switch (field) {
    case masterField: {
      // Help comes before the check, so half-typed text is not refused; it is not stored either,
      // and the field comes back with its old value.
      if (help) break;
      FieldCheck check = checkMasterName(typed);
      if (check.problem != FieldProblem::none) {
        showNotFound(check.value);
        return false;
      }
      value = std::move(check.value);
      return true;
    }
    case temporaryField:
    case prefixField:
    case chainField:
      // These fields have no check of their own, so the text is stored even when F1 is pressed and
      // is still there after the help. The temporary name is tested later, on F10.
      value = upperCased(typed);
      if (help) break;
      return true;
    case extensionField: {
      if (help) break;
      FieldCheck check = checkExtension(typed);
      if (check.problem != FieldProblem::none) {
        showMessage("*** Invalid extension (.xxx) ***", invalidExtensionBlanks);
        return false;
      }
      value = std::move(check.value);
      // Set here and not cleared again in the form: a refused edit leaves the accepted value in
      // place.
      flags.extensionAccepted = true;
      return true;
    }
    case headerField: {
      if (help) break;
      FieldCheck check = checkHeaderName(typed);
      if (check.problem != FieldProblem::none) {
        showNotFound(check.value);
        return false;
      }
      value = std::move(check.value);
      flags.headerAccepted = true;
      return true;
    }
    case settingFieldCount:
      break;
  }
  // Reached when F1 was pressed; returning false brings the user back to the same field.
  showHelp();
  return false;
}

}  // namespace

void drawSplitterScreen(const SplitterSettings& settings) {
  drawMainFrame(splitterIdentity(), frameNotice, 0);
  printAt(25, 3, " F1 ", makeAttr(red, blue));
  printAt(25, 7, "for Help ", makeAttr(brightWhite, blue));
  printAt(25, 67, " F10 ", makeAttr(red, blue));
  printAt(25, 72, "accept ", makeAttr(brightWhite, blue));
  setColour(brightWhite, blue);
  for (int row = firstFieldRow; const SettingFieldLayout& field : settingFields) {
    locate(row++, labelColumn);
    // Each label is 23 characters wide, so the value printed after it starts at 20 + 23 = 43, the
    // column where the editor opens.
    printText(field.label);
    printText(settings.*field.value);
  }
  setColour(cyan, blue);
}

FormResult editSettings(SplitterSettings& settings, FormFlags& flags) {
  SettingField field = masterField;
  for (;;) {
    const SettingFieldLayout& layout = settingFields[field];
    // Read afresh on each turn, so after a refusal the field shows the stored value, not the
    // refused text.
    std::string text = settingValue(settings, field);
    const kv::FieldExit ended = kv::editField({.maxLength = layout.width,
                                               .width = layout.width,
                                               .allowed = layout.allowed,
                                               .row = firstFieldRow + field,
                                               .column = valueColumn,
                                               .attr = kv::fieldAttr},
                                              text);
    if (ended.key == kv::codeEsc) return FormResult::leave;
    const int functionKey = kv::functionKeyNumber(ended.key);
    // F10 goes through the field's own step as well, so it cannot accept the form over a refused
    // value. The form starts on the master field and gets past it only with a name that was found,
    // so the master needs no flag.
    if (!fieldStep(field, text, functionKey, settings, flags)) continue;
    if (functionKey == 10) {
      if (!flags.headerAccepted) {
        field = headerField;
      } else if (!flags.extensionAccepted) {
        // The temporary name is tested last because the test uses the stored header, prefix and
        // extension. Each failed condition moves to its field, and F10 must be pressed again from
        // there.
        field = extensionField;
      } else if (!temporaryNameAccepted(settings)) {
        field = temporaryField;
      } else {
        return FormResult::accept;
      }
      continue;
    }
    // Other keys that end an edit move one field down, and the chain field (5) wraps to the master
    // field (0).
    field = static_cast<SettingField>((field + 1) % settingFieldCount);
  }
}

}  // namespace kv
