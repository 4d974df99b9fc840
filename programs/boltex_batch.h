#pragma once
// boltex --batch MMYY: the month's updates merged into every catalog entry's directory file, as
// the automatic mode merges them, with no terminal. The report goes to standard output, one line
// per catalog entry and a closing line, as plain text or (--json) as one JSON object per line;
// errors go to standard error. An entry whose directory file already begins with its update is
// reported "already merged" and left alone unless --force is given.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "programs/command_line.h"
#include "programs/program_run.h"

namespace kv {

// Why `date` is not a date of update for a batch run (4 digits: month 01-12, then the year's
// last two digits), or nothing when it is one.
std::optional<std::string> batchDateError(std::string_view date);

// The run over the headless back end; each report line goes to `writeLine` without its end.
RunResult runBoltexBatch(const ProgramOptions& options,
                         const std::function<void(std::string_view)>& writeLine);

// The merger's command: the batch run when --batch is given (report lines to standard output),
// else the screens in the terminal. --force and --json need --batch.
int boltexCommand(const ProgramOptions& options);

}  // namespace kv
