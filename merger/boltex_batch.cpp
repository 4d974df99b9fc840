#include "merger/boltex_batch.h"

#include <exception>

#include "lib/frame/error_report.h"
#include "lib/frame/error_trap.h"
#include "merger/batch_merge.h"
#include "merger/batch_report.h"
#include "merger/update_file.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/run_outcome.h"

namespace kv {

std::optional<std::string> batchDateError(std::string_view date) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool digits =
      date.size() == 4 && digit(date[0]) && digit(date[1]) && digit(date[2]) && digit(date[3]);
  const int month = digits ? (date[0] - '0') * 10 + (date[1] - '0') : 0;
  if (digits && month >= 1 && month <= 12) return std::nullopt;
  return "malformed MMYY for --batch: four digits, the month 01-12 then the year's last two";
}

void runBatchMerge(std::string_view date, bool force, ReportFormat format,
                   const ReportLine& writeLine) {
  const bool json = format == ReportFormat::json;
  BatchTally tally;
  try {
    mergeCatalog(updateExtension(date), force, [&](const BatchEntry& entry) {
      tally.count(entry);
      writeLine(json ? batchEntryJson(entry) : batchEntryText(entry));
    });
  } catch (const std::exception&) {
    // A run-time error ends the run as the error trap would end it, with the files as they
    // are; the line for standard error tells which.
    noteErrorOutcome(caughtError().code);
    if (json) writeLine(batchStatusJson(false));
    return;
  } catch (...) {
    if (json) writeLine(batchStatusJson(false));  // a missing DIR.CAT: its end goes on
    throw;
  }
  const bool ok = tally.firstFailure().empty();
  // The first entry that failed names the run's failure on standard error.
  if (!ok)
    pc::machine().outcome.fail(pc::exit_status::failed, pc::utf8FromCp437(tally.firstFailure()));
  writeLine(json ? batchStatusJson(ok) : tally.text());
}

}  // namespace kv
