#pragma once
// The report of a split run without a terminal, one line at a time as the run goes: a line for
// each pass as it ends, then the sub-files written, the most files held open and how the run
// ended. Plain text or JSON objects, one per line; names come from files in code page 437 and
// are written in UTF-8 with no control byte. Errors themselves go to standard error, not here.
//
// Text:                               JSON:
//   (only after a swap an ended run left half done)
//   finished an earlier swap: 3 sub-files put in place, 1 deleted
//                                       {"earlier_swap": "finished", "renamed": 3, "deleted": 1}
//   master MASTER.DIR: 25 records       {"master": "MASTER.DIR", "records": 25}
//   master NEXT.DIR: missing, the       {"master": "NEXT.DIR", "missing": true}
//     chain ends here
//   sub-file RBBSGEN.DIR                {"subfiles": ["RBBSGEN.DIR"], "open_files": 1,
//   open files: 1                        "status": "ok"}
//   status: ok

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/frame/report_format.h"
#include "splitter/split_observer.h"

namespace kv {

class BatchReport : public SplitObserver {
 public:
  BatchReport(ReportFormat format, ReportLine writeLine);

  void earlierSwapFinished(int renamed, int deleted);
  void passEnded(std::string_view master, std::uint64_t records) override;
  // Notes the run as failed, as the error report would, without drawing or waiting for a key.
  void failed(const TrappedError& error) override;
  // A line that names the missing master; the status stays what the run makes it.
  void chainMasterMissing(std::string_view master) override;
  // The closing lines; the sub-files are listed by name in ascending order.
  void finish(std::vector<std::string> subFiles, int openFiles, bool ok);

 private:
  ReportFormat format_;
  ReportLine writeLine_;
};

}  // namespace kv
