#include "splitter/settings_form.h"

#include <algorithm>
#include <array>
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

namespace vindar {

namespace {

constexpr int firstFieldRow = 8;
constexpr int labelColumn = 20;
constexpr int valueColumn = 43;
constexpr int messageRow = 16, messageColumn = 20;
constexpr int notFoundBlanks = 54, invalidExtensionBlanks = 35;

constexpr std::string_view frameNotice = " Korvane Software - RBBS/FMS tools ";
constexpr std::string_view nameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\\:.";
constexpr std::string_view prefixChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\\:";
constexpr std::string_view extensionChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.";
constexpr std::string_view chainChars = "YyNn";

enum Field { master, temporary, prefix, extension, header, chain, fieldCount };

struct FieldLayout {
  std::string_view label;
  int width;
  std::string_view allowed;
};

constexpr std::array<FieldLayout, fieldCount> fieldLayouts{{
    {"Master Directory Name: ", 20, nameChars},
    {"Temporary File Name  : ", 20, nameChars},
    {"Sub-File Prefix      : ", 20, prefixChars},
    {"Sub-File Extension   : ", 4, extensionChars},
    {"ASCII Header File    : ", 20, nameChars},
    {"Follow FMS Dir Chain : ", 1, chainChars},
}};

std::array<std::string*, fieldCount> valuesOf(SplitterSettings& s) {
  return {&s.masterName, &s.temporaryName, &s.prefix, &s.extension, &s.headerName, &s.chainOption};
}

// A refusal on the message line: shown with a bell in red on black, cleared after a second.
void showMessage(std::string_view text, int blanks) {
  kv::setColour(kv::red, kv::black);
  kv::locate(messageRow, messageColumn);
  kv::printText(text);
  kv::printBell();
  pc::machine().clock.pause(1);
  kv::setColour(kv::yellow, kv::blue);
  kv::locate(messageRow, messageColumn);
  kv::printText(std::string(static_cast<std::size_t>(blanks), ' '));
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
  showMessage(text.substr(0, std::min(text.size(), room)),
              static_cast<int>(std::clamp<std::size_t>(text.size(), notFoundBlanks, room)));
  return false;
}

// One field's own step after its edit. Returns whether the field stored a value (the form may go
// on); false means the field is edited again.
bool fieldStep(Field field, const std::string& typed, int functionKey, SplitterSettings& settings,
               FormFlags& flags) {
  std::string& value = *valuesOf(settings)[field];
  const bool help = functionKey == 1;
  switch (field) {
    case master: {
      if (help) break;
      FieldCheck check = checkMasterName(typed);
      if (check.problem != FieldProblem::none) {
        showNotFound(check.value);
        return false;
      }
      value = std::move(check.value);
      return true;
    }
    case temporary:
    case prefix:
    case chain:
      value = upperCased(typed);
      if (help) break;
      return true;
    case extension: {
      if (help) break;
      FieldCheck check = checkExtension(typed);
      if (check.problem != FieldProblem::none) {
        showMessage("*** Invalid extension (.xxx) ***", invalidExtensionBlanks);
        return false;
      }
      value = std::move(check.value);
      flags.extensionAccepted = true;
      return true;
    }
    case header: {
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
    case fieldCount:
      break;
  }
  kv::showHelp();
  return false;
}

}  // namespace

void drawSplitterScreen(const SplitterSettings& settings) {
  kv::drawMainFrame(kv::splitterIdentity(), frameNotice, 0);
  kv::printAt(25, 3, " F1 ", kv::makeAttr(kv::red, kv::blue));
  kv::printAt(25, 7, "for Help ", kv::makeAttr(kv::brightWhite, kv::blue));
  kv::printAt(25, 67, " F10 ", kv::makeAttr(kv::red, kv::blue));
  kv::printAt(25, 72, "accept ", kv::makeAttr(kv::brightWhite, kv::blue));
  SplitterSettings shown = settings;
  const auto values = valuesOf(shown);
  kv::setColour(kv::brightWhite, kv::blue);
  for (int field = 0; field < fieldCount; ++field) {
    kv::locate(firstFieldRow + field, labelColumn);
    kv::printText(fieldLayouts[static_cast<std::size_t>(field)].label);
    kv::printText(*values[static_cast<std::size_t>(field)]);
  }
  kv::setColour(kv::cyan, kv::blue);
}

FormResult editSettings(SplitterSettings& settings, FormFlags& flags) {
  Field field = master;
  for (;;) {
    const FieldLayout& layout = fieldLayouts[field];
    std::string text = *valuesOf(settings)[field];
    const kv::FieldExit ended = kv::editField({.maxLength = layout.width,
                                               .width = layout.width,
                                               .allowed = layout.allowed,
                                               .row = firstFieldRow + field,
                                               .column = valueColumn,
                                               .attr = kv::fieldAttr},
                                              text);
    if (ended.key == kv::codeEsc) return FormResult::leave;
    const int functionKey = kv::functionKeyNumber(ended.key);
    if (!fieldStep(field, text, functionKey, settings, flags)) continue;
    if (functionKey == 10) {
      if (!flags.headerAccepted) {
        field = header;
      } else if (!flags.extensionAccepted) {
        field = extension;
      } else if (!temporaryNameAccepted(settings)) {
        field = temporary;
      } else {
        return FormResult::accept;
      }
      continue;
    }
    field = static_cast<Field>((field + 1) % fieldCount);
  }
}

}  // namespace vindar
