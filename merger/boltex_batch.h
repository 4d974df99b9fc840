#pragma once
// boltex --batch MMYY: the month's updates merged into every catalog entry's directory file, as
// the automatic mode merges them, with no terminal. The report goes out a line at a time, one
// line per catalog entry and a closing line, as plain text or as one JSON object per line
// (merger/batch_report.h); errors go to the run's outcome. An entry whose directory file already
// begins with its update is reported "already merged" and left alone unless the merge is forced.

#include <optional>
#include <string>
#include <string_view>

#include "lib/frame/report_format.h"

namespace kv {

// Why `date` is not a date of update for a batch run (4 digits: month 01-12, then the year's
// last two digits), or nothing when it is one.
std::optional<std::string> batchDateError(std::string_view date);

// Runs inside a machine, for a `date` batchDateError accepts; the outcome holds the exit status.
// An entry that fails is reported and the others go on; the first failure fails the run.
void runBatchMerge(std::string_view date, bool force, ReportFormat format,
                   const ReportLine& writeLine);

}  // namespace kv
