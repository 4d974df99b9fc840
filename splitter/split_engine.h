#pragma once
// The split: each master is read from its end, line by line from the last to the first (in
// blocks of 1 MiB, platform ReverseTextInput), every record (a line long enough to be an entry
// or attached line) going as it comes, its text built in place in the sub-file's lines, to the
// sub-file of its category through the cyclic table of open sub-files. The next master is the
// one the first chain line met from the end names (the last one of the master). A run with the
// screen first counts the records and shows the chain names (from the line ends and the chain
// lines alone, in one scan: platform ReverseTextInput::forEachLineBeginningWithCounting), then
// sends the records, counting down; a run with an observer (a batch run) writes nothing of its
// progress to the screen. So the master's bytes come in once (twice on the screen) and go out
// once, in memory bounded by one block, whatever its size. The temporary file is made empty at the
// start of each pass and deleted at its end: it holds its name, nothing more. With the chain option
// set, the master named by the last chain line is split next, into the same sub-files.
//
// The new sub-files are written under hidden names and swapped in whole after the last pass of a
// run that showed no error report, as one recorded step (platform/file_swap.h): the old
// sub-files the new set does not hold deleted, the new ones renamed over their names. Until then
// the earlier set stays as it was; a run that ends otherwise leaves it so and removes its hidden
// files (those of a killed run go at the start of the next, after it has finished any swap a
// killed run left half done). A sub-file may never be a file the run reads or keeps: a master of
// the chain, the header file, the settings file or the temporary file; such a pass stops with 55.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "splitter/master_lines.h"
#include "splitter/split_observer.h"
#include "splitter/splitter_settings.h"
#include "splitter/sub_file_store.h"
#include "splitter/sub_file_table.h"

namespace kv {

class CounterField;

inline constexpr int passAttr = 15 + 16 * 1;  // every text of a pass: bright white on blue
inline constexpr std::size_t subFileBudget = 8u << 20;

class SplitEngine {
 public:
  // `highestUsed` is the run-wide count of open files shown in the bottom border.
  SplitEngine(SplitterSettings settings, std::vector<std::string> headerLines, int subFileLimit,
              int& highestUsed);
  ~SplitEngine();

  // Every pass: the master of the settings, then, with the chain option set, each master named
  // by the one before, until a master is missing, names no next one, or was split already in
  // this run. A failing pass shows the error report and ends with the end-of-pass steps; "path
  // not found" closes the pass's files and leaves the run, raised to the caller. Then, when no
  // error report was shown, the new set is put in place. Returns whether the run showed one.
  bool runSplit();
  // One pass over one master: its readings, the records sent, end of pass. Raises its run-time
  // errors, with its files still open for the end-of-pass steps.
  void splitMaster(const std::string& master);
  // The table entry of a category code, with its position and sub-file, opening it when needed.
  const SubFileTable::CodeEntry& selectSubFile(std::string_view code) {
    SubFileTable::CodeEntry& entry = table_.entry(code);
    if (entry.position == 0) claimPosition(entry, code);
    return entry;
  }

  // From now on the passes are told to `observer`, which takes over the error report.
  void observe(SplitObserver& observer) { observer_ = &observer; }
  // The sub-files of the run's new set, in the order they were first needed.
  std::vector<std::string> subFileNames() const { return store_.names(); }

  const SubFileTable& table() const { return table_; }
  const std::optional<std::string>& nextMaster() const { return nextMaster_; }

 private:
  void countRecords();
  void writeCountedRecords();
  void splitFromTheEnd();
  // A chain line's name, when it gives one, becomes the next master (the batch run's reading).
  void noteChainLine(const MasterLine& line);
  bool showsProgress() const { return observer_ == nullptr; }
  void sendLine(std::string_view line);  // one record's master line, to its sub-file
  // Gives a code that is not in the table the next position, opening its sub-file when needed.
  void claimPosition(SubFileTable::CodeEntry& entry, std::string_view code);
  // Kept out of claimPosition(), which runs for most records when the table is small.
  void showUsing(int position);
  void openSubFile(SubFileTable::CodeEntry& entry, std::string_view code);
  // The files a sub-file may never be: those the run reads or keeps.
  std::vector<std::string> keptFiles() const;
  void putNewSetInPlace();
  // The error report, or the observer's note of the error when there is one.
  void reportError(const TrappedError& error);
  // The end-of-pass steps: close the master and the temporary file, write and close every
  // sub-file, delete the temporary file. All steps run, once per pass; the first failure is
  // raised after them.
  void endPass();

  SplitterSettings settings_;
  pc::DosFiles& files_;
  SubFileTable table_;
  std::vector<std::string> oldSubFiles_;  // the earlier set, as it was when the run started
  SubFileStore store_;
  std::unique_ptr<pc::ReverseTextInput> masterFromEnd_;
  std::unique_ptr<pc::RandomFile> temporary_;  // empty: it holds the name for the pass
  bool passOpen_ = false;
  std::uint64_t records_ = 0;
  int currentFile_ = -1;  // the store's sub-file at the current position; none (-1)
  std::optional<std::string> nextMaster_;
  // The second reading's counter, while it counts: flushed before "Using NN files" is shown.
  CounterField* countingDown_ = nullptr;
  std::vector<std::string> splitMasters_;
  SplitObserver* observer_ = nullptr;
};

}  // namespace kv
