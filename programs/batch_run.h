#pragma once
// Unattended runs (--batch): a program body runs with no terminal, over the headless back end.
// The clock is virtual, so pauses cost no time, and there is no keyboard: a wait for a key ends
// the run as an internal error (status 70) instead of hanging. Nothing touches the terminal; the
// exit status and the standard-error line are those of a run in the terminal. TERM, HUP, INT,
// QUIT and PIPE remove the run's scratch files before the program ends of the signal.
//
// The body writes its report to standard output with writeReportLine. A run-time error
// that leaves the body fails the run (status 1, e.g. "error 57, device i/o error"); one the body
// handles itself and goes on after is noted with kv::noteErrorOutcome (lib/frame/error_report.h),
// as the error report of the screens waits for a key.
//
//   return kv::runBatchProgram("boltex", options.commandTail, [&] { mergeAllFor(mmyy); });

#include <functional>
#include <string>
#include <string_view>

#include "programs/program_run.h"

namespace kv {

// The run itself, without writing the standard-error line (for tests).
RunResult runBatch(std::string commandTail, const std::function<void()>& body);

// runBatch, then the standard-error line; returns the exit status.
int runBatchProgram(std::string_view program, std::string commandTail,
                    const std::function<void()>& body);

// One line of a report to standard output, written as it ends so that a log shows it at once.
// A line that cannot be written fails the run at its end (platform/standard_output.h).
void writeReportLine(std::string_view line);

}  // namespace kv
