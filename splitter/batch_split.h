#pragma once
// The split of `vindar --batch`: what F10 on the form does, without the form. The saved settings
// (or the defaults when there is no VINDAR-A.CFG) pass the checks the form's fields make and are
// split, the passes reported line by line; the settings file is only read. A setting the form would
// refuse ends the run before any file is touched: a missing master or header file as a failed run
// (1), an invalid extension or a temporary name that is one of the user's files as a usage error
// (2), each with its standard-error line.

#include "splitter/batch_report.h"

namespace kv {

// Runs inside a machine after the start-up sequence; the outcome holds the exit status.
void runBatchSplit(ReportFormat format, const ReportLine& writeLine);

}  // namespace kv
