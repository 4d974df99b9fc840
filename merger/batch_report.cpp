/*
 * Turns the entries of a batch run into report lines, and tallies them for the closing line. Text
 * and JSON share the result names, except that text words the skipped, failed and already merged
 * cases in its own way. The tally is fed one entry at a time and read once the run is through.
 */
#include "merger/batch_report.h"

#include "platform/cp437.h"
#include "platform/json_text.h"
#include "platform/shown_name.h"

namespace kv {

namespace {

const char* resultName(BatchResult result) {
  switch (result) {
    case BatchResult::merged:
      return "merged";
    case BatchResult::created:
      return "created";
    case BatchResult::alreadyMerged:
      return "already merged";
    case BatchResult::noUpdate:
      return "no update";
    case BatchResult::failed:
      return "error";
  }
  return "";
}

}  // namespace

std::string batchEntryJson(const BatchEntry& entry) {
  using pc::jsonString;
  using pc::shownName;
  // Only a failed entry has the message field; for the others this stays empty and the object ends
  // after the line count.
  const std::string message = entry.result == BatchResult::failed
                                  ? ", \"message\": " + jsonString(entry.failure)
                                  : std::string();
  return "{\"entry\": " + jsonString(entry.description) +
         ", \"file\": " + jsonString(shownName(entry.directoryFile)) +
         ", \"update\": " + jsonString(shownName(entry.updateFile)) + ", \"result\": \"" +
         resultName(entry.result) + "\", \"lines\": " + std::to_string(entry.lines) + message + "}";
}

std::string batchEntryText(const BatchEntry& entry) {
  using pc::utf8FromCp437;
  const std::string file = utf8FromCp437(pc::shownName(entry.directoryFile));
  const std::string update = utf8FromCp437(pc::shownName(entry.updateFile));
  const std::string description = " (" + utf8FromCp437(entry.description) + ")";
  switch (entry.result) {
    case BatchResult::merged:
    case BatchResult::created:
      return file + ": " + resultName(entry.result) + ", " + std::to_string(entry.lines) +
             (entry.lines == 1 ? " line" : " lines") + " from " + update + description;
    case BatchResult::alreadyMerged:
      return file + ": already merged, " + update + " not put in again" + description;
    case BatchResult::failed:
      return file + ": failed, " + utf8FromCp437(entry.failure) + description;
    case BatchResult::noUpdate:
      // Leaves the switch for the skipped line below it.
      break;
  }
  return file + ": skipped, no update " + update + description;
}

void BatchTally::count(const BatchEntry& entry) {
  // The enumerator's value is the index: merged 0, created 1, alreadyMerged 2, noUpdate 3, failed
  // 4. Reordering BatchResult would put wrong numbers beside the words in text(), and a sixth
  // result would need a larger array.
  ++counts_[static_cast<int>(entry.result)];
  // Later failures only raise the count. The caller takes an empty text as success, so a failed
  // entry must carry a failure text.
  if (entry.result == BatchResult::failed && firstFailure_.empty()) firstFailure_ = entry.failure;
}

std::string BatchTally::text() const {
  const int failed = counts_[static_cast<int>(BatchResult::failed)];
  // Failures are mentioned only when there are some: two add ", 2 failed" at the end, none add
  // nothing.
  return std::to_string(counts_[0]) + " merged, " + std::to_string(counts_[1]) + " created, " +
         std::to_string(counts_[2]) + " already merged, " + std::to_string(counts_[3]) +
         " skipped (no update)" + (failed > 0 ? ", " + std::to_string(failed) + " failed" : "");
}

std::string batchStatusJson(bool ok) {
  return std::string("{\"status\": \"") + (ok ? "ok" : "error") + "\"}";
}

}  // namespace kv
