#include "merger/merge_engine.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "merger/progress_line.h"
#include "merger/update_file.h"
#include "platform/ascii_case.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace kv {

namespace {

constexpr int loadingRow = 14;
constexpr int mergingRow = 15;
constexpr int labelColumn = 20;
constexpr int labelForeground = 14, labelBackground = 1;

bool sameDosName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return pc::asciiUpper(x) == pc::asciiUpper(y); });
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

// Runs `work`; a run-time error it raises goes on as a MergeError on `file`, unless it names a
// file already.
template <typename Work>
decltype(auto) on(const std::string& file, Work&& work) {
  try {
    return work();
  } catch (const MergeError&) {
    throw;
  } catch (const pc::RunTimeError& error) {
    throw MergeError(error, file);
  }
}

bool isRead(int address) {
  return address == pc::addr::readLine || address == pc::addr::readBytes ||
         address == pc::addr::fileLength;
}

// A copy from `source` into the new directory file: a read error is the source's, the rest the
// directory file's.
template <typename Work>
void copying(const std::string& source, const std::string& directory, Work&& work) {
  try {
    work();
  } catch (const MergeError&) {
    throw;
  } catch (const pc::RunTimeError& error) {
    throw MergeError(error, isRead(error.address) ? source : directory);
  }
}

struct CopiedLines {
  std::uint64_t lines = 0;       // lines read
  std::uint64_t keptLength = 0;  // bytes of the last line written, its CR LF included
};

// Copies the input's lines to the output, each ended by CR LF, in the pieces the input hands out
// in place, so that no line is gathered whole. From its first piece, `keep` tells whether a line
// is written; the progress counts every line read. With `untilKept`, stops after the first line
// written.
CopiedLines copyLines(pc::TextInput& input, ProgressLine& progress, pc::TextOutput& output,
                      const auto& keep, bool untilKept) {
  std::string_view piece;
  bool ended = false;
  CopiedLines copied;
  while (input.nextPiece(piece, ended)) {
    ++copied.lines;
    const bool kept = keep(piece);
    std::uint64_t length = 2;
    for (;;) {
      length += piece.size();
      if (kept) output.write(piece);
      if (ended) break;
      input.nextPiece(piece, ended);
    }
    progress.lineRead();
    if (!kept) continue;
    output.write("\r\n");
    copied.keptLength = length;
    if (untilKept) break;
  }
  return copied;
}

const auto everyLine = [](std::string_view) { return true; };

std::uint64_t copyUpdate(pc::TextInput& update, std::uint64_t firstLength, pc::TextOutput& output) {
  writeLabel(loadingRow, "Loading update file : ");
  ProgressLine progress(loadingRow, firstLength, update.length());
  const std::uint64_t lines = copyLines(update, progress, output, everyLine, false).lines;
  progress.done();
  return lines;
}

// Lines before the first one that begins with a printable non-blank character are dropped. The
// rest of a file whose lines end in CR LF is what the lines would give: it goes as it is.
void copyPrevious(pc::TextInput& previous, std::uint64_t firstLength, pc::Replacement& output) {
  ProgressLine progress(mergingRow, firstLength, previous.length());
  writeLabel(mergingRow, "Merging files       : ");
  const CopiedLines head = copyLines(previous, progress, output, beginsWithPrintable, true);
  if (head.keptLength == 0) {
    // No line to keep: the file has been read to its end.
  } else if (previous.lastLineEndedInCrLf()) {
    output.appendRestOf(previous, [&](std::uint64_t bytes) {
      progress.linesReadSoFar(head.lines + bytes / head.keptLength);
    });
  } else {
    copyLines(previous, progress, output, everyLine, false);
  }
  previous.close();
}

}  // namespace

std::string temporaryFileName(const CatalogHeader& header, const CatalogGrid& grid,
                              const CatalogCell& cell) {
  return entryFileName(header, grid, cell, ".TMP");
}

bool updateIsDirectoryFile(const CatalogHeader& header, const CatalogGrid& grid,
                           const CatalogCell& cell, std::string_view extension) {
  return pc::machine().files.sameFile(updateFileName(header, grid, cell, extension),
                                      directoryFileName(header, grid, cell));
}

void removeAbandonedMerges(const CatalogHeader& header, const CatalogGrid& grid) {
  std::set<std::string> done;
  forEachEntry(grid, [&](const CatalogCell& cell, const CatalogEntry&) {
    try {
      const std::string name = directoryFileName(header, grid, cell);
      if (done.insert(std::string(pc::splitLastComponent(name).folderPart)).second)
        pc::machine().files.removeAbandonedReplacements(name);
    } catch (const pc::RunTimeError&) {
      // A name that leaves the catalog's places is refused when its entry is merged.
    }
  });
}

MergeReport mergeOne(const CatalogHeader& header, const CatalogGrid& grid, const CatalogCell& cell,
                     std::string_view extension) {
  auto& files = pc::machine().files;
  const std::string updateName = updateFileName(header, grid, cell, extension);
  MergeReport report;
  if (!files.exists(updateName)) return report;
  if (updateIsDirectoryFile(header, grid, cell, extension)) {
    report.updateIsDirectory = true;
    return report;
  }
  report.updateFound = true;
  const std::string directoryName = directoryFileName(header, grid, cell);
  // Read before anything changes, so that an update file without a line touches nothing.
  const std::uint64_t firstLength =
      on(updateName, [&] { return firstLineLength(files, updateName); });
  const std::string temporaryName = temporaryFileName(header, grid, cell);
  on(temporaryName, [&] { settleLeftoverTemporary(files, directoryName, temporaryName); });

  auto update = on(updateName, [&] { return files.openInput(updateName); });
  std::unique_ptr<pc::TextInput> previous;
  auto output = on(directoryName, [&] {
    if (files.exists(directoryName)) previous = files.openInput(directoryName);
    return files.createReplacement(directoryName);
  });
  report.created = !previous;
  copying(updateName, directoryName,
          [&] { report.updateLines = copyUpdate(*update, firstLength, *output); });
  if (previous) on(directoryName, [&] { copyPrevious(*previous, firstLength, *output); });
  writeProgressDone(mergingRow);
  on(directoryName, [&] { output->commit(); });
  update->close();
  return report;
}

}  // namespace kv
