#pragma once
// The splitter's one screen: frame, title box, key hints and the form of six settings, and the
// form loop that edits them field by field until F10 accepts them or Esc leaves.

#include "splitter/splitter_settings.h"

namespace kv {

// Whether the extension and the header file have passed their checks; kept through the run.
struct FormFlags {
  bool extensionAccepted = false;
  bool headerAccepted = false;
};

enum class FormResult { accept, leave };

void drawSplitterScreen(const SplitterSettings& settings);
// Edits the settings in place. Returns accept on F10 with both flags set, leave on Esc.
FormResult editSettings(SplitterSettings& settings, FormFlags& flags);

}  // namespace kv
