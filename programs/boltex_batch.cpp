#include "programs/boltex_batch.h"

#include <cstdio>
#include <exception>

#include "lib/frame/error_report.h"
#include "lib/frame/error_trap.h"
#include "merger/batch_merge.h"
#include "merger/merger.h"
#include "merger/update_file.h"
#include "platform/cp437.h"
#include "platform/json_text.h"
#include "platform/machine.h"
#include "platform/run_outcome.h"
#include "platform/shown_name.h"
#include "programs/batch_run.h"
#include "programs/program_host.h"

namespace pc {

namespace {

constexpr std::string_view program = "boltex";

const char* resultName(kv::BatchResult result) {
  switch (result) {
    case kv::BatchResult::merged:
      return "merged";
    case kv::BatchResult::created:
      return "created";
    case kv::BatchResult::alreadyMerged:
      return "already merged";
    case kv::BatchResult::noUpdate:
      return "no update";
    case kv::BatchResult::failed:
      return "error";
  }
  return "";
}

std::string jsonLine(const kv::BatchEntry& entry) {
  const std::string message = entry.result == kv::BatchResult::failed
                                  ? ", \"message\": " + jsonString(entry.failure)
                                  : std::string();
  return "{\"entry\": " + jsonString(entry.description) +
         ", \"file\": " + jsonString(shownName(entry.directoryFile)) +
         ", \"update\": " + jsonString(shownName(entry.updateFile)) + ", \"result\": \"" +
         resultName(entry.result) + "\", \"lines\": " + std::to_string(entry.lines) + message + "}";
}

std::string textLine(const kv::BatchEntry& entry) {
  const std::string file = utf8FromCp437(shownName(entry.directoryFile));
  const std::string update = utf8FromCp437(shownName(entry.updateFile));
  const std::string description = " (" + utf8FromCp437(entry.description) + ")";
  switch (entry.result) {
    case kv::BatchResult::merged:
    case kv::BatchResult::created:
      return file + ": " + resultName(entry.result) + ", " + std::to_string(entry.lines) +
             (entry.lines == 1 ? " line" : " lines") + " from " + update + description;
    case kv::BatchResult::alreadyMerged:
      return file + ": already merged, " + update + " not put in again" + description;
    case kv::BatchResult::failed:
      return file + ": failed, " + utf8FromCp437(entry.failure) + description;
    case kv::BatchResult::noUpdate:
      break;
  }
  return file + ": skipped, no update " + update + description;
}

struct Tally {
  int counts[5] = {};
  std::string firstFailure;
  void count(const kv::BatchEntry& entry) {
    ++counts[static_cast<int>(entry.result)];
    if (entry.result == kv::BatchResult::failed && firstFailure.empty())
      firstFailure = entry.failure;
  }
  std::string text() const {
    const int failed = counts[static_cast<int>(kv::BatchResult::failed)];
    return std::to_string(counts[0]) + " merged, " + std::to_string(counts[1]) + " created, " +
           std::to_string(counts[2]) + " already merged, " + std::to_string(counts[3]) +
           " skipped (no update)" + (failed > 0 ? ", " + std::to_string(failed) + " failed" : "");
  }
};

std::string jsonStatus(bool ok) {
  return std::string("{\"status\": \"") + (ok ? "ok" : "error") + "\"}";
}

}  // namespace

std::optional<std::string> batchDateError(std::string_view date) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool digits =
      date.size() == 4 && digit(date[0]) && digit(date[1]) && digit(date[2]) && digit(date[3]);
  const int month = digits ? (date[0] - '0') * 10 + (date[1] - '0') : 0;
  if (digits && month >= 1 && month <= 12) return std::nullopt;
  return "malformed MMYY for --batch: four digits, the month 01-12 then the year's last two";
}

RunResult runBoltexBatch(const ProgramOptions& options,
                         const std::function<void(std::string_view)>& writeLine) {
  if (auto error = batchDateError(options.batchDate)) return {exit_status::usage, *error};
  const std::string extension = kv::updateExtension(options.batchDate);
  return runBatch(options.commandTail, [&] {
    Tally tally;
    try {
      kv::mergeCatalog(extension, options.force, [&](const kv::BatchEntry& entry) {
        tally.count(entry);
        writeLine(options.json ? jsonLine(entry) : textLine(entry));
      });
    } catch (const std::exception&) {
      // A run-time error ends the run as the error trap would end it, with the files as they
      // are; the line for standard error tells which.
      kv::noteErrorOutcome(kv::caughtError().code);
      if (options.json) writeLine(jsonStatus(false));
      return;
    } catch (...) {
      if (options.json) writeLine(jsonStatus(false));  // a missing DIR.CAT: its end goes on
      throw;
    }
    const bool ok = tally.firstFailure.empty();
    // The first entry that failed names the run's failure on standard error.
    if (!ok) machine().outcome.fail(exit_status::failed, utf8FromCp437(tally.firstFailure));
    writeLine(options.json ? jsonStatus(ok) : tally.text());
  });
}

int boltexCommand(const ProgramOptions& options) {
  if (!options.batch) {
    if (options.force || options.json) {
      return reportEnd(program, {exit_status::usage, "--force and --json need --batch MMYY"});
    }
    return runInTerminal(program, options.commandTail, kv::runMerger);
  }
  const RunResult result = runBoltexBatch(options, [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
  if (std::ferror(stdout) != 0 && result.status == exit_status::normal) {
    return reportEnd(program, {exit_status::failed, "the report could not be written"});
  }
  return reportEnd(program, result);
}

}  // namespace pc
