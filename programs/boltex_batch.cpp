/*
 * Checks the date of update, merges the catalog in a headless run and turns the tally into an exit
 * status. boltexCommand picks between this and the terminal screens. runBoltexBatch hands runBatch
 * a body that counts and reports each entry as mergeCatalog calls back; failures travel
 * separately, through the run's outcome to reportEnd.
 */
#include "programs/boltex_batch.h"

#include <cstdio>
#include <exception>

#include "lib/frame/error_report.h"
#include "lib/frame/error_trap.h"
#include "merger/batch_merge.h"
#include "merger/batch_report.h"
#include "merger/merger.h"
#include "merger/update_file.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/run_outcome.h"
#include "programs/batch_run.h"
#include "programs/program_host.h"

namespace kv {

namespace {

constexpr std::string_view program = "boltex";

}  // namespace

std::optional<std::string> batchDateError(std::string_view date) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool digits =
      date.size() == 4 && digit(date[0]) && digit(date[1]) && digit(date[2]) && digit(date[3]);
  // Month 0 stands for a malformed string, so characters are read only once the length is known to
  // be 4. "1325" passes the digit test but gives month 13 and is refused.
  const int month = digits ? (date[0] - '0') * 10 + (date[1] - '0') : 0;
  if (digits && month >= 1 && month <= 12) return std::nullopt;
  return "malformed MMYY for --batch: four digits, the month 01-12 then the year's last two";
}

RunResult runBoltexBatch(const ProgramOptions& options,
                         const std::function<void(std::string_view)>& writeLine) {
  // A bad date returns before runBatch, so no merge starts.
  if (auto error = batchDateError(options.batchDate)) return {pc::exit_status::usage, *error};
  const std::string extension = kv::updateExtension(options.batchDate);
  return runBatch(options.commandTail, [&] {
    kv::BatchTally tally;
    try {
      kv::mergeCatalog(extension, options.force, [&](const kv::BatchEntry& entry) {
        tally.count(entry);
        writeLine(options.json ? kv::batchEntryJson(entry) : kv::batchEntryText(entry));
      });
    } catch (const std::exception&) {
      // A run-time error ends the run as the error trap would end it, with the files as they
      // are; the line for standard error tells which.
      kv::noteErrorOutcome(kv::caughtError().code);
      // JSON output still gets its closing status line; plain text gets none. The plain return is
      // enough because the outcome is already noted.
      if (options.json) writeLine(kv::batchStatusJson(false));
      return;
    } catch (...) {
      if (options.json)
        writeLine(kv::batchStatusJson(false));  // a missing DIR.CAT: its end goes on
      // Rethrown so that whatever is not a std::exception still ends the run its own way.
      throw;
    }
    const bool ok = tally.firstFailure().empty();
    // The first entry that failed names the run's failure on standard error.
    if (!ok)
      pc::machine().outcome.fail(pc::exit_status::failed, pc::utf8FromCp437(tally.firstFailure()));
    writeLine(options.json ? kv::batchStatusJson(ok) : tally.text());
  });
}

int boltexCommand(const ProgramOptions& options) {
  if (!options.batch) {
    if (options.force || options.json) {
      return reportEnd(program, {pc::exit_status::usage, "--force and --json need --batch MMYY"});
    }
    return runInTerminal(program, options.commandTail, kv::runMerger);
  }
  const RunResult result = runBoltexBatch(options, [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
  // The stream's error flag stays set, so one test after the run covers every line. A run that
  // already failed keeps its own status and message.
  if (std::ferror(stdout) != 0 && result.status == pc::exit_status::normal) {
    return reportEnd(program, {pc::exit_status::failed, "the report could not be written"});
  }
  return reportEnd(program, result);
}

}  // namespace kv
