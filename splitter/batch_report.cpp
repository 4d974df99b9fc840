/*
 * Turns the events of a split run into finished lines and hands each to writeLine_ at once, as
 * text or JSON by the format given at construction. No line is held back, so the order of calls is
 * the order of the output and finish has to come last. File names pass through pc::shownName
 * first, then through pc::jsonString or pc::utf8FromCp437 according to the format.
 */
#include "splitter/batch_report.h"

#include <algorithm>
#include <utility>

#include "lib/frame/error_report.h"
#include "platform/cp437.h"
#include "platform/json_text.h"
#include "platform/shown_name.h"

namespace kv {

BatchReport::BatchReport(ReportFormat format, ReportLine writeLine)
    : format_(format), writeLine_(std::move(writeLine)) {}

void BatchReport::earlierSwapFinished(int renamed, int deleted) {
  if (format_ == ReportFormat::json) {
    writeLine_("{\"earlier_swap\": \"finished\", \"renamed\": " + std::to_string(renamed) +
               ", \"deleted\": " + std::to_string(deleted) + "}");
  } else {
    writeLine_("finished an earlier swap: " + std::to_string(renamed) +
               (renamed == 1 ? " sub-file" : " sub-files") + " put in place, " +
               std::to_string(deleted) + " deleted");
  }
}

void BatchReport::passEnded(std::string_view master, std::uint64_t records) {
  const std::string count = std::to_string(records);
  if (format_ == ReportFormat::json) {
    writeLine_("{\"master\": " + pc::jsonString(pc::shownName(master)) + ", \"records\": " + count +
               "}");
  } else {
    writeLine_("master " + pc::utf8FromCp437(pc::shownName(master)) + ": " + count +
               (records == 1 ? " record" : " records"));
  }
}

void BatchReport::chainMasterMissing(std::string_view master) {
  const std::string name = pc::shownName(master);
  if (format_ == ReportFormat::json) {
    writeLine_("{\"master\": " + pc::jsonString(name) + ", \"missing\": true}");
  } else {
    writeLine_("master " + pc::utf8FromCp437(name) + ": missing, the chain ends here");
  }
}

// Writes no line: the error's code goes to noteErrorOutcome, and the closing status comes from the
// ok that the caller gives finish.
void BatchReport::failed(const TrappedError& error) {
  noteErrorOutcome(error.code);
}

// The list is taken by value, so sorting does not disturb the caller's unless it was moved in. The
// order is that of the stored names, not of their shown forms.
void BatchReport::finish(std::vector<std::string> subFiles, int openFiles, bool ok) {
  std::sort(subFiles.begin(), subFiles.end());
  const std::string status = ok ? "ok" : "error";
  if (format_ == ReportFormat::json) {
    std::string names;
    for (const std::string& name : subFiles)
      names += (names.empty() ? "" : ", ") + pc::jsonString(pc::shownName(name));
    // With no sub-files the list is written as [], so the object keeps the same keys for every
    // run.
    writeLine_("{\"subfiles\": [" + names + "], \"open_files\": " + std::to_string(openFiles) +
               ", \"status\": \"" + status + "\"}");
    return;
  }
  for (const std::string& name : subFiles)
    writeLine_("sub-file " + pc::utf8FromCp437(pc::shownName(name)));
  writeLine_("open files: " + std::to_string(openFiles));
  writeLine_("status: " + status);
}

}  // namespace kv
