#pragma once
// The report of boltex --batch, one line for each catalog entry as it is merged and a closing
// line. Plain text or JSON objects, one per line, without their line ends; names come from the
// catalog in code page 437 and are written in UTF-8 with no control byte.
//
// Text:                                                JSON:
//   GEN.DIR: merged, 4 lines from GEN.F92 (General)    {"entry": "General", "file": "GEN.DIR",
//                                                        "update": "GEN.F92", "result": "merged",
//                                                        "lines": 4}
//   3 merged, 1 created, 0 already merged, 1 skipped   {"status": "ok"}
//     (no update)

#include <string>

#include "merger/batch_merge.h"

namespace kv {

std::string batchEntryText(const BatchEntry& entry);
std::string batchEntryJson(const BatchEntry& entry);

// The counts of each result, and the first failure, for the closing line.
class BatchTally {
 public:
  void count(const BatchEntry& entry);
  // The failure of the first entry that failed, empty when none did.
  const std::string& firstFailure() const { return firstFailure_; }
  std::string text() const;

 private:
  int counts_[5] = {};
  std::string firstFailure_;
};

std::string batchStatusJson(bool ok);

}  // namespace kv
