#include "merger/merge_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>

#include "merger/progress_line.h"
#include "merger/update_file.h"
#include "platform/machine.h"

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
bool beginsWithPrintable(const std::string& line) {
  if (line.empty()) return false;
  const auto first = static_cast<unsigned char>(line.front());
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
  const std::uint64_t length = update->readLine().size();
  update->close();
  return length;
}

void writeLabel(int row, const char* text) {
  auto& console = pc::machine().console;
  console.setColours(labelForeground, labelBackground);
  console.locate(row, labelColumn);
  console.write(text);
}

void copyUpdate(pc::TextInput& update, std::uint64_t firstLength, pc::TextOutput& output) {
  writeLabel(loadingRow, "Loading update file : ");
  ProgressLine progress(loadingRow, firstLength, update.length());
  while (!update.atEnd()) {
    const std::string line = update.readLine();
    progress.lineRead();
    output.writeLine(line);
  }
  progress.done();
}

// Lines before the first one that begins with a printable non-blank character are dropped.
void copyPrevious(pc::TextInput& previous, std::uint64_t firstLength, pc::TextOutput& output) {
  ProgressLine progress(mergingRow, firstLength, previous.length());
  writeLabel(mergingRow, "Merging files       : ");
  bool copyStarted = false;
  while (!previous.atEnd()) {
    const std::string line = previous.readLine();
    progress.lineRead();
    copyStarted = copyStarted || beginsWithPrintable(line);
    if (copyStarted) output.writeLine(line);
  }
  previous.close();
}

}  // namespace

std::string temporaryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                              const CatalogCell& cell) {
  return entryFileName(header, grid, cell, ".TMP");
}

bool mergeOne(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
              std::string_view extension) {
  auto& files = pc::machine().files;
  const std::string updateName = updateFileName(header, grid, cell, extension);
  if (!files.exists(updateName)) return false;
  const std::string directoryName = directoryFileName(header, grid, cell);
  // Read before anything changes, so that an update file without a line touches nothing.
  const std::uint64_t firstLength = firstLineLength(files, updateName);
  settleLeftoverTemporary(files, directoryName, temporaryFileName(header, grid, cell));

  auto update = files.openInput(updateName);
  std::unique_ptr<pc::TextInput> previous;
  if (files.exists(directoryName)) previous = files.openInput(directoryName);
  auto output = files.createReplacement(directoryName);
  copyUpdate(*update, firstLength, *output);
  if (previous) copyPrevious(*previous, firstLength, *output);
  writeProgressDone(mergingRow);
  output->commit();
  update->close();
  return true;
}

}  // namespace kv
