#include "merger/merge_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>

#include "merger/progress_line.h"
#include "merger/update_file.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace kv {

namespace {

constexpr int loadingRow = 14;
constexpr int mergingRow = 15;
constexpr int labelColumn = 20;
constexpr int labelForeground = 14, labelBackground = 1;

bool sameDosName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// The first kept line of the old file begins with a printable character other than a blank.
bool beginsWithPrintable(std::string_view firstPiece) {
  if (firstPiece.empty()) return false;
  const auto first = static_cast<unsigned char>(firstPiece.front());
  return first >= 33 && first <= 126;
}

// A ".TMP" file left by a merge that never finished: without its directory file it holds the only
// previous contents and goes back under the directory file's name; beside the directory file it
// is a stale copy. When the catalog's suffix is ".TMP" the two names are one file: nothing to do.
void settleLeftoverTemporary(pc::DosFiles& files, const std::string& directoryName,
                             const std::string& temporaryName) {
  if (sameDosName(directoryName, temporaryName) || !files.exists(temporaryName)) return;
  if (files.exists(directoryName)) {
    files.remove(temporaryName);
  } else {
    files.rename(temporaryName, directoryName);
  }
}

std::uint64_t firstLineLength(pc::DosFiles& files, const std::string& updateName) {
  auto update = files.openInput(updateName);
  std::string_view piece;
  bool ended = false;
  if (!update->nextPiece(piece, ended)) pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
  std::uint64_t length = piece.size();
  while (!ended) {
    update->nextPiece(piece, ended);
    length += piece.size();
  }
  update->close();
  return length;
}

void writeLabel(int row, const char* text) {
  auto& console = pc::machine().console;
  console.setColours(labelForeground, labelBackground);
  console.locate(row, labelColumn);
  console.write(text);
}

// Copies the input's lines to the output, each ended by CR LF, in the pieces the input hands out
// in place, so that no line is gathered whole. From its first piece, `keep` tells whether a line
// is written; the progress counts every line read. Returns the number of lines read.
std::uint64_t copyLines(pc::TextInput& input, ProgressLine& progress, pc::TextOutput& output,
                        const auto& keep) {
  std::string_view piece;
  bool ended = false;
  std::uint64_t lines = 0;
  while (input.nextPiece(piece, ended)) {
    ++lines;
    const bool kept = keep(piece);
    for (;;) {
      if (kept) output.write(piece);
      if (ended) break;
      input.nextPiece(piece, ended);
    }
    progress.lineRead();
    if (kept) output.write("\r\n");
  }
  return lines;
}

std::uint64_t copyUpdate(pc::TextInput& update, std::uint64_t firstLength, pc::TextOutput& output) {
  writeLabel(loadingRow, "Loading update file : ");
  ProgressLine progress(loadingRow, firstLength, update.length());
  const std::uint64_t lines =
      copyLines(update, progress, output, [](std::string_view) { return true; });
  progress.done();
  return lines;
}

// Lines before the first one that begins with a printable non-blank character are dropped.
void copyPrevious(pc::TextInput& previous, std::uint64_t firstLength, pc::TextOutput& output) {
  ProgressLine progress(mergingRow, firstLength, previous.length());
  writeLabel(mergingRow, "Merging files       : ");
  bool copyStarted = false;
  copyLines(previous, progress, output, [&copyStarted](std::string_view firstPiece) {
    copyStarted = copyStarted || beginsWithPrintable(firstPiece);
    return copyStarted;
  });
  previous.close();
}

}  // namespace

std::string temporaryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                              const CatalogCell& cell) {
  return entryFileName(header, grid, cell, ".TMP");
}

MergeReport mergeEntry(const CatalogHeader& header, const CatalogGrid& grid,
                       const CatalogCell& cell, std::string_view extension) {
  auto& files = pc::machine().files;
  const std::string updateName = updateFileName(header, grid, cell, extension);
  MergeReport report;
  if (!files.exists(updateName)) return report;
  report.updateFound = true;
  const std::string directoryName = directoryFileName(header, grid, cell);
  // Read before anything changes, so that an update file without a line touches nothing.
  const std::uint64_t firstLength = firstLineLength(files, updateName);
  settleLeftoverTemporary(files, directoryName, temporaryFileName(header, grid, cell));

  auto update = files.openInput(updateName);
  std::unique_ptr<pc::TextInput> previous;
  if (files.exists(directoryName)) previous = files.openInput(directoryName);
  auto output = files.createReplacement(directoryName);
  report.created = !previous;
  report.updateLines = copyUpdate(*update, firstLength, *output);
  if (previous) copyPrevious(*previous, firstLength, *output);
  writeProgressDone(mergingRow);
  output->commit();
  update->close();
  return report;
}

}  // namespace kv
