#pragma once
// The one-line field editor behind every typed input.

#include <string>
#include <string_view>

#include "lib/input/keys.h"
#include "lib/screen/run_scoped.h"

namespace kv {

// What the editor keeps from one field to the next for the whole run.
struct FieldEditorState {
  bool overwriteMode = false;  // Ins toggles it
};

using FieldEditorScope = RunScoped<FieldEditorState>;

inline bool& overwriteMode() {
  return FieldEditorScope::current().overwriteMode;
}

// Where a field sits on the screen, what it takes and which keys end its edit.
struct InputField {
  int maxLength = 0;
  int width = 0;               // cells shown; a longer text scrolls
  std::string_view allowed{};  // the characters that may be typed (either case); empty: any
  int row = 0, column = 0;     // of the first cell
  int attr = 0;
  std::string_view exitKeys = fieldExitKeys;  // key strings, matched as fieldExitKeys is
  // Bit 1 keeps the text on the first typed character, bit 2 lets the cursor stand past the
  // last position; -1 draws the field once and reads no key.
  int options = 0;
};

// How an edit ended.
struct FieldExit {
  int key = 0;      // the key code of the exit key (Enter when the field was only drawn)
  int changed = 0;  // -1 when the text differs from the one the edit started with, else 0
};

// Edits `text` in place until an exit key comes.
FieldExit editField(const InputField& field, std::string& text);
void editBeep();  // 540 Hz then 380 Hz, half a tick each

}  // namespace kv
