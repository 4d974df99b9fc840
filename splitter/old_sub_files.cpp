/*
 * Prepares a split run and works out what an earlier one left behind. mastersOfRun walks from
 * master to master through lastChainName, with isOneOf stopping it at a file already visited.
 * oldSubFiles takes a list of names from the disk, and staleSubFiles later reduces that list to
 * the files neither written again nor kept; nothing is deleted here. The old list has to be taken
 * before new sub-files are written if it is to show the earlier run's set.
 */
#include "splitter/old_sub_files.h"

#include <algorithm>
#include <unordered_map>

#include "platform/ascii_case.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "splitter/fms_directory.h"
#include "splitter/master_lines.h"

namespace kv {

std::vector<std::string> loadHeaderLines(std::string_view headerName) {
  std::vector<std::string> lines;
  if (headerName == noHeader) return lines;
  auto input = pc::machine().files.openInput(headerName);
  MasterLines header(*input);
  MasterLine line;
  // The count is tested first, so no line past the sixteenth is read. Each line is fitted into a
  // string of its own because the view in `line` lasts only until the next call.
  while (lines.size() < mostHeaderLines && header.next(line))
    lines.push_back(fitHeaderLine(line.text));
  input->close();
  return lines;
}

std::optional<std::string> lastChainName(std::string_view masterName) {
  std::optional<std::string> name;
  // Each name replaces the one before it, so the last chain line that gives a name wins.
  forEachChainName(masterName, [&name](std::string&& named) { name = std::move(named); });
  return name;
}

bool isOneOf(std::string_view name, const std::vector<std::string>& names) {
  pc::DosFiles& files = pc::machine().files;
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& other) { return files.sameFile(name, other); });
}

std::vector<std::string> mastersOfRun(const SplitterSettings& settings) {
  std::vector<std::string> masters;
  std::optional<std::string> next = settings.masterName;
  // Three things end the walk: no further name, a name that finds no file, or a file already
  // listed. The last one breaks loops: when A names B and B names A, the result is A, B.
  while (next && pc::machine().files.exists(*next) && !isOneOf(*next, masters)) {
    masters.push_back(*next);
    if (!settings.followsChain()) break;
    next = lastChainName(*next);
  }
  return masters;
}

std::vector<std::string> oldSubFiles(const SplitterSettings& settings) {
  // The whole prefix counts, with any folder in it. For "DIR" and ".LST" this is 7, so only names
  // of 10 characters stay: "DIRABC.LST" does, "DIRABCD.LST" does not.
  const std::size_t fixedPart = settings.prefix.size() + settings.extension.size();
  std::vector<std::string> old;
  for (std::string& name :
       pc::machine().files.findMatching(settings.prefix + "*" + settings.extension))
    if (name.size() == fixedPart + splitCodeWidth) old.push_back(std::move(name));
  return old;
}

std::string foldedName(std::string_view name) {
  return pc::asciiUpper(name);
}

std::vector<std::string> staleSubFiles(const std::vector<std::string>& old,
                                       const std::vector<std::string>& written,
                                       const std::vector<std::string>& kept) {
  // Only an old name written alike up to case can find a written sub-file (a code holding a
  // separator names a file elsewhere, or one too short to be an old sub-file).
  std::unordered_map<std::string, const std::string*> writtenByFold;
  // The map points into `written`, which must stay unchanged while the map is used.
  for (const std::string& name : written) writtenByFold.emplace(foldedName(name), &name);
  pc::DosFiles& files = pc::machine().files;
  // The kept files by their identity, looked up once: a missing one would otherwise cost a
  // folder listing for every old name.
  std::vector<pc::DosPath> keptPaths;
  for (const std::string& name : kept)
    keptPaths.push_back(pc::resolveDosPath(name, files.drives(), pc::addr::findFiles));
  const auto isKept = [&](const pc::DosPath& path) {
    return std::any_of(keptPaths.begin(), keptPaths.end(), [&](const pc::DosPath& other) {
      return other.state == pc::DosPath::State::file && other.device == path.device &&
             other.inode == path.inode;
    });
  };
  std::vector<std::string> stale;
  for (const std::string& name : old) {
    const auto same = writtenByFold.find(foldedName(name));
    // Like spelling only picks the candidate; the disk decides whether it is the same file.
    if (same != writtenByFold.end() && files.sameFile(name, *same->second)) continue;
    const pc::DosPath path = pc::resolveDosPath(name, files.drives(), pc::addr::findFiles);
    // An old name that no longer finds a file is dropped, so the result holds only files still
    // present.
    if (path.state == pc::DosPath::State::file && !isKept(path)) stale.push_back(name);
  }
  return stale;
}

}  // namespace kv
