#include "splitter/split_engine.h"

#include <algorithm>
#include <exception>

#include "lib/frame/error_report.h"
#include "lib/frame/error_trap.h"
#include "lib/screen/screen.h"
#include "platform/dos_path.h"
#include "platform/file_swap.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "splitter/counter_field.h"
#include "splitter/file_presence.h"
#include "splitter/fms_directory.h"
#include "splitter/master_lines.h"
#include "splitter/old_sub_files.h"
#include "splitter/print_using.h"
#include "splitter/settings_fields.h"

namespace kv {

namespace {

constexpr int counterRow = 16;
constexpr int readingColumn = 20, readCountColumn = 28;
constexpr int writingColumn = 40, writeCountColumn = 48;
constexpr int chainRow = fieldRow(chainField), chainColumn = 50;
constexpr int usingRow = 25, usingColumn = 3;
constexpr int screenWidth = 80;

// Makes `counter` the engine's counter going down for as long as it lives.
class CountingDown {
 public:
  CountingDown(CounterField*& current, CounterField& counter) : current_(current) {
    current_ = &counter;
  }
  CountingDown(const CountingDown&) = delete;
  CountingDown& operator=(const CountingDown&) = delete;
  ~CountingDown() { current_ = nullptr; }

 private:
  CounterField*& current_;
};

}  // namespace

SplitEngine::SplitEngine(SplitterSettings settings, std::vector<std::string> headerLines,
                         int subFileLimit, int& highestUsed)
    : settings_(std::move(settings)),
      files_(pc::machine().files),
      table_(subFileLimit, highestUsed),
      oldSubFiles_(oldSubFiles(settings_)),
      store_(settings_.prefix, settings_.extension, std::move(headerLines), subFileBudget,
             subFileLimit) {
  // A swap that an ended run left half done is finished before its hidden files could be taken
  // for abandoned ones.
  pc::finishEndedSwaps(files_, pc::splitLastComponent(settings_.prefix).folderPart);
  files_.removeAbandonedScratch(settings_.prefix + settings_.extension);
}

SplitEngine::~SplitEngine() {
  try {
    endPass();
  } catch (const pc::RunTimeError&) {
    // Leaving the run after an error: whatever could still be written has been tried.
  }
}

bool SplitEngine::runSplit() {
  bool reported = false;
  std::optional<std::string> master = settings_.masterName;
  while (master && filePresent(*master) && !isOneOf(*master, splitMasters_)) {
    splitMasters_.push_back(*master);
    try {
      splitMaster(*master);
    } catch (const std::exception&) {
      const TrappedError error = caughtError();
      if (error.code == pc::err::pathNotFound) throw;  // the destructor closes the files
      reportError(error);
      reported = true;
      try {
        endPass();
      } catch (const pc::RunTimeError&) {
        // Reported once already; the chain decision still follows.
      }
    }
    if (observer_ != nullptr) observer_->passEnded(*master, records_);
    if (!settings_.followsChain()) break;
    master = nextMaster_;
  }
  if (!reported) {
    try {
      putNewSetInPlace();
    } catch (const std::exception&) {
      reportError(caughtError());
      reported = true;
    }
  }
  store_.discard();
  return reported;
}

void SplitEngine::reportError(const TrappedError& error) {
  if (observer_ != nullptr) {
    observer_->failed(error);
  } else {
    showErrorReport(error.code, error.address);
  }
}

void SplitEngine::putNewSetInPlace() {
  store_.swapIn(staleSubFiles(oldSubFiles_, store_.names(), keptFiles()));
}

std::vector<std::string> SplitEngine::keptFiles() const {
  std::vector<std::string> kept = splitMasters_;
  if (nextMaster_) kept.push_back(*nextMaster_);
  if (settings_.hasHeader()) kept.push_back(settings_.headerName);
  kept.emplace_back(settingsFile);
  kept.push_back(settings_.temporaryName);
  return kept;
}

void SplitEngine::splitMaster(const std::string& master) {
  passOpen_ = true;
  // A master that the new set would replace is refused before anything of the pass is done.
  if (store_.holds(master)) pc::raiseError(pc::err::fileAlreadyOpen, pc::addr::openInput);
  nextMaster_.reset();
  table_.clear();
  records_ = 0;
  currentFile_ = -1;
  if (showsProgress()) {
    printAt(counterRow, readingColumn, "Reading: ", passAttr);
    printAt(counterRow, writingColumn, "Writing: ", passAttr);
  }
  masterFromEnd_ = files_.openReverseInput(master, MasterLines::cut);
  if (filePresent(settings_.temporaryName)) files_.remove(settings_.temporaryName);
  // Made anew and empty, never through a link planted under its name; registered from before it
  // exists. It holds the name for the pass, so that no sub-file can be it; the records no
  // longer go through it.
  temporary_ = files_.createScratchRandom(settings_.temporaryName, splitRecordLength);
  if (showsProgress()) {
    countRecords();
    writeCountedRecords();
  } else {
    splitFromTheEnd();
  }
  endPass();
}

void SplitEngine::noteChainLine(const MasterLine& line) {
  std::optional<std::string> next = chainNameOf(line);
  if (next && !nextMaster_) nextMaster_ = std::move(next);
}

// The screen's first reading, which only looks for the chain lines and counts the line ends: the
// chain names shown on their row as writing each over the one before it, in the master's order,
// leaves it (the last names the next master), then the count of records.
void SplitEngine::countRecords() {
  CounterField counter(counterRow, readCountColumn, counterPicture, passAttr);
  std::string shownNames;
  records_ = masterFromEnd_->forEachLineBeginningWithCounting(
      chainMark,
      [this, &shownNames](const pc::CutLine& line) {
        std::optional<std::string> next = chainNameOf({line.text, line.cut});
        if (!next) return;
        // Kept to the chain field's row however long the name is.
        const std::string shown = ("{" + *next + "}").substr(0, screenWidth - chainColumn + 1);
        shownNames.replace(0, shown.size(), shown);
        nextMaster_ = std::move(next);
      },
      carriedLineLength);
  if (settings_.followsChain() && !shownNames.empty())
    printAt(chainRow, chainColumn, shownNames, passAttr);
  if (records_ > 0) counter.show(static_cast<std::int64_t>(records_));
}

// The records the first reading counted, read again from the last to the first and sent, the
// count going down on the screen. A master that changed on disk meanwhile is input past end.
// The count goes to the screen only where a frame may be shown: when the counter offers one, before
// "Using NN files", and when the reading ends, an error report included.
void SplitEngine::writeCountedRecords() {
  CounterField counter(counterRow, writeCountColumn, counterPicture, passAttr);
  const CountingDown counting(countingDown_, counter);
  std::uint64_t left = records_;
  pc::ReverseTextInput::Line line;
  while (masterFromEnd_->previousLine(line)) {
    if (line.text.size() < carriedLineLength) continue;
    if (left == 0) pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
    sendLine(line.text);
    counter.count(static_cast<std::int64_t>(--left));
  }
  if (left != 0) pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
}

// A run without a screen reads the master once, from its end: the records are counted and sent
// as they come, and the first chain line met names the next master (the last one, reading
// forward). After a failure to send, the rest is still read for the count and the chain, as a
// first reading would have found them, and the failure raised at the end; "path not found" ends
// the run at once.
void SplitEngine::splitFromTheEnd() {
  std::exception_ptr sendFailure;
  pc::ReverseTextInput::Line line;
  while (masterFromEnd_->previousLine(line)) {
    if (!nextMaster_ && line.text.starts_with(chainMark)) noteChainLine({line.text, line.cut});
    if (line.text.size() < carriedLineLength) continue;
    ++records_;
    if (sendFailure) continue;
    try {
      sendLine(line.text);
    } catch (const pc::RunTimeError& error) {
      if (error.code == pc::err::pathNotFound) throw;
      sendFailure = std::current_exception();
    }
  }
  if (sendFailure) std::rethrow_exception(sendFailure);
}

void SplitEngine::sendLine(std::string_view line) {
  const std::string_view code = splitCode(line);
  const auto fillText = [line](char* out) { fillSplitText(line, out); };
  if (code == attachedCode) {
    // An attached line follows the entry written just before it; with none before it (the
    // master's last lines) it belongs to no entry and is left out.
    if (currentFile_ >= 0) store_.appendFilled(currentFile_, splitTextWidth, fillText);
    return;
  }
  currentFile_ = selectSubFile(code).file;
  store_.appendFilled(currentFile_, splitTextWidth, fillText);
}

void SplitEngine::claimPosition(SubFileTable::CodeEntry& entry, std::string_view code) {
  const SubFileTable::Claim claim = table_.claim(entry);
  if (claim.newHighest && showsProgress()) showUsing(claim.position);
  // The sub-file displaced from this position closes: its lines wait in the store, so reopening
  // it later for appending costs nothing. A file opened here for the first time in the run
  // starts with the header (see SubFileStore), unless it is a file the run reads or keeps.
  if (entry.file < 0) openSubFile(entry, code);
}

void SplitEngine::showUsing(int position) {
  if (countingDown_ != nullptr) countingDown_->flush();
  printAt(usingRow, usingColumn, " Using " + formatUsing(twoDigitPicture, position) + " files ",
          passAttr);
}

void SplitEngine::openSubFile(SubFileTable::CodeEntry& entry, std::string_view code) {
  entry.file = store_.open(code, keptFiles());
}

void SplitEngine::endPass() {
  if (!passOpen_) return;
  passOpen_ = false;
  std::exception_ptr firstFailure;
  const auto step = [&firstFailure](auto&& action) {
    try {
      action();
    } catch (const pc::RunTimeError&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  };
  step([this] {
    if (auto master = std::move(masterFromEnd_)) master->close();
  });
  step([this] {
    if (auto temporary = std::move(temporary_)) temporary->close();
  });
  step([this] { store_.flush(); });
  step([this] {
    if (files_.exists(settings_.temporaryName)) files_.remove(settings_.temporaryName);
    files_.forgetScratch(settings_.temporaryName);
  });
  if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace kv
