#include <utility>

#include "lib/frame/error_report.h"
#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "splitter/files_setting.h"
#include "splitter/old_sub_files.h"
#include "splitter/run_report.h"
#include "splitter/settings_form.h"
#include "splitter/split_engine.h"
#include "splitter/splitter.h"

namespace vindar {

namespace {

constexpr std::string_view helpFile = "VINDAR.HLP";

// What the program run keeps from one F10 to the next (after "path not found").
struct RunState {
  int highestUsed = 0;   // open files shown in the bottom border
  int subFileLimit = 0;  // 0 until the environment check has run: once per program run
};

// Everything after F10: the run's preparation, the environment check, the passes and the report.
// Nothing of the earlier sub-files changes before the passes have ended well.
[[noreturn]] void splitAccepted(const SplitterSettings& settings, RunState& run) {
  std::vector<std::string> headerLines = loadHeaderLines(settings.headerName);
  if (run.subFileLimit == 0) {
    const int subFileLimit = computeSubFileLimit();
    if (!limitAllowsRun(subFileLimit)) {
      showNotEnoughFiles();
      kv::closingPath();
    }
    raiseHandleLimit(subFileLimit + extraHandles);
    run.subFileLimit = subFileLimit;
  }
  std::int32_t startSeconds = 0;
  {
    SplitEngine engine(settings, std::move(headerLines), run.subFileLimit, run.highestUsed);
    startSeconds = wholeSecondsNow();
    engine.runSplit();
  }
  showRunReport(startSeconds);
}

}  // namespace

void runSplitter() {
  SplitterSettings settings;
  FormFlags flags;
  RunState run;
  try {
    const bool saved = pc::machine().files.exists(settingsFile);
    settings = loadSettings();
    flags = {saved, saved};
    kv::loadHelp(helpFile);
  } catch (const std::exception&) {
    const kv::TrappedError error = kv::caughtError();
    kv::showErrorReport(error.code, error.address);
    kv::closingPath();
  }
  for (;;) {
    try {
      drawSplitterScreen(settings);
      if (editSettings(settings, flags) == FormResult::leave) kv::closingPath();
      saveSettings(settings);
      splitAccepted(settings, run);
    } catch (const std::exception&) {
      // "Path not found" goes back to the form, settings and flags as they are. Any other error
      // outside a pass (a pass reports and finishes its own) ends the run after its report.
      const kv::TrappedError error = kv::caughtError();
      if (error.code == pc::err::pathNotFound) continue;
      kv::showErrorReport(error.code, error.address);
      kv::closingPath();
    }
  }
}

}  // namespace vindar
