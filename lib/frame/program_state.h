#pragma once
// Everything the libraries keep from one call to the next, for one run: made with the run's
// machine and gone with it, so that each run (and each test) starts from the state a program
// starts with.

#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "lib/input/field_editor.h"
#include "lib/screen/screen_state.h"

namespace kv {

struct ProgramState {
  ScreenStateScope screen;
  FieldEditorScope fieldEditor;
  HelpTextScope help;
  FrameStateScope frame;
};

}  // namespace kv
