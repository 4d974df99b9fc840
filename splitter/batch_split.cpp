#include "splitter/batch_split.h"

#include <exception>
#include <optional>

#include "lib/frame/error_report.h"
#include "lib/frame/error_trap.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "platform/shown_name.h"
#include "splitter/earlier_swaps.h"
#include "splitter/name_conflicts.h"
#include "splitter/settings_checks.h"
#include "splitter/splitter.h"

namespace kv {

namespace {

// The check of one field, with a name in a missing folder counting as a file not found (the
// form would start again at its first field).
FieldCheck checked(FieldCheck (*check)(std::string_view), std::string_view value) {
  try {
    return check(value);
  } catch (const pc::RunTimeError& error) {
    if (error.code != pc::err::pathNotFound) throw;
    return {upperCased(value), FieldProblem::notFound};
  }
}

// The checks F10 makes on the form for a fresh start: master, header, extension, in the order
// the form visits them, then the temporary name against the user's files. Stores the checked
// values; false after noting the first refusal.
bool acceptSettings(SplitterSettings& settings) {
  pc::RunOutcome& outcome = pc::machine().outcome;
  const FieldCheck master = checked(checkMasterName, settings.masterName);
  if (master.problem != FieldProblem::none) {
    outcome.fail(pc::exit_status::failed,
                 "cannot find master directory " + pc::utf8FromCp437(pc::shownName(master.value)));
    return false;
  }
  const FieldCheck header = checked(checkHeaderName, settings.headerName);
  if (header.problem != FieldProblem::none) {
    outcome.fail(pc::exit_status::failed,
                 "cannot find header file " + pc::utf8FromCp437(pc::shownName(header.value)));
    return false;
  }
  const FieldCheck extension = checked(checkExtension, settings.extension);
  if (extension.problem != FieldProblem::none) {
    outcome.fail(pc::exit_status::usage,
                 "invalid sub-file extension \"" + pc::utf8FromCp437(extension.value) + "\" in " +
                     std::string(settingsFile) + " (a full stop and three characters, e.g. .DIR)");
    return false;
  }
  settings.masterName = master.value;
  settings.headerName = header.value;
  settings.extension = extension.value;
  const TemporaryConflict conflict = temporaryNameConflict(settings);
  if (conflict != TemporaryConflict::none) {
    outcome.fail(pc::exit_status::usage,
                 "temporary file name " + pc::utf8FromCp437(pc::shownName(settings.temporaryName)) +
                     " " + std::string(conflictReason(conflict)));
    return false;
  }
  return true;
}

void noteCaughtError() {
  noteErrorOutcome(caughtError().code);
}

}  // namespace

void runBatchSplit(ReportFormat format, const ReportLine& writeLine) {
  SplitterSettings settings;
  BatchReport report(format, writeLine);
  try {
    settings = loadSettings();
    const pc::FinishedSwaps finished = finishEarlierSwaps(settings);
    if (finished.swaps > 0) report.earlierSwapFinished(finished.renamed, finished.deleted);
    if (!acceptSettings(settings)) return;
  } catch (const std::exception&) {
    noteCaughtError();
    return;
  }
  RunState run;
  std::vector<std::string> subFiles;
  try {
    if (std::optional<SplitDone> done = splitSavedSettings(settings, run, &report))
      subFiles = std::move(done->subFiles);
  } catch (const std::exception&) {
    // Outside a pass (the header file, the old sub-files) or "path not found", which would
    // take the form back to its first field.
    noteCaughtError();
  }
  report.finish(std::move(subFiles), run.highestUsed,
                pc::machine().outcome.status() == pc::exit_status::normal);
}

}  // namespace kv
