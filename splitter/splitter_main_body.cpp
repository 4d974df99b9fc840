#include <utility>

#include "lib/frame/error_report.h"
#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "lib/help/help.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "splitter/earlier_swaps.h"
#include "splitter/file_presence.h"
#include "splitter/files_setting.h"
#include "splitter/old_sub_files.h"
#include "splitter/run_report.h"
#include "splitter/settings_form.h"
#include "splitter/split_engine.h"
#include "splitter/splitter.h"

namespace kv {

namespace {

constexpr std::string_view helpFile = "VINDAR.HLP";

[[noreturn]] void splitAccepted(const SplitterSettings& settings, RunState& run) {
  const std::optional<SplitDone> done = splitSavedSettings(settings, run, nullptr);
  if (!done) closingPath();
  showRunReport(done->startSeconds);
}

}  // namespace

std::optional<SplitDone> splitSavedSettings(const SplitterSettings& settings, RunState& run,
                                            SplitObserver* observer) {
  std::vector<std::string> headerLines = loadHeaderLines(settings.headerName);
  if (run.subFileLimit == 0) {
    const int subFileLimit = computeSubFileLimit();
    if (!limitAllowsRun(subFileLimit)) {
      showNotEnoughFiles();
      return std::nullopt;
    }
    raiseHandleLimit(subFileLimit + extraHandles);
    run.subFileLimit = subFileLimit;
  }
  SplitEngine engine(settings, std::move(headerLines), run.subFileLimit, run.highestUsed);
  if (observer != nullptr) engine.observe(*observer);
  const std::int32_t startSeconds = wholeSecondsNow();
  const bool reported = engine.runSplit();
  // The chain ended at a master that is missing: the screen shows nothing of it, a report does.
  const std::optional<std::string>& next = engine.nextMaster();
  if (observer != nullptr && settings.followsChain() && next && !filePresent(*next))
    observer->chainMasterMissing(*next);
  return SplitDone{startSeconds, reported ? std::vector<std::string>{} : engine.subFileNames()};
}

void runSplitter() {
  SplitterSettings settings;
  FormFlags flags;
  RunState run;
  try {
    const bool saved = pc::machine().files.exists(settingsFile);
    settings = loadSettings();
    finishEarlierSwaps(settings);
    flags = {saved, saved};
    loadHelp(helpFile);
  } catch (const std::exception&) {
    const TrappedError error = caughtError();
    showErrorReport(error.code, error.address);
    closingPath();
  }
  for (;;) {
    try {
      drawSplitterScreen(settings);
      if (editSettings(settings, flags) == FormResult::leave) closingPath();
      saveSettings(settings);
      splitAccepted(settings, run);
    } catch (const std::exception&) {
      // "Path not found" goes back to the form, settings and flags as they are. Any other error
      // outside a pass (a pass reports and finishes its own) ends the run after its report.
      const TrappedError error = caughtError();
      if (error.code == pc::err::pathNotFound) continue;
      showErrorReport(error.code, error.address);
      closingPath();
    }
  }
}

}  // namespace kv
