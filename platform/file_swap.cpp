/*
 * Puts a set of new files in place as one step that a crash can interrupt and a later start can
 * finish. replace() and remove() check and gather steps without changing a file, their paths kept
 * relative to one folder; run() makes the hidden files durable, then the record, and only then
 * carries the steps out. finishEndedSwaps() reads such a record back and hands it to the same
 * makeSteps(), which can be repeated because a step whose file is gone counts as made.
 */
#include "platform/file_swap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "platform/deferred_freeing.h"
#include "platform/folder_sync.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/open_files.h"
#include "platform/run_time_error.h"
#include "platform/scratch_files.h"
#include "platform/scratch_names.h"
#include "platform/scratch_owners.h"
#include "platform/signal_hold.h"
#include "platform/unguessable_number.h"

namespace pc {

namespace {

// A record larger than this is no record the split wrote (20,000 sub-files take about 2 MB).
constexpr std::size_t largestRecord = 64u << 20;

std::string lastComponentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A bare name gives "." and a file in the root gives "/", where cutting at the slash would leave
// an empty path: "/a" gives "/", "x/a" gives "x".
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode is changed through the handle, so that with O_NOFOLLOW a link at the path makes the
// open fail instead of passing the change on to what it points to.
void setMode(const std::string& path, mode_t mode) {
  const int fd = hostOpen(path, O_RDONLY | O_NOFOLLOW);
  if (fd < 0) raiseHostError(errno, addr::renameFile);
  const int changed = hostFchmod(fd, mode);
  // Kept because the close may overwrite errno.
  const int error = errno;
  hostClose(fd);
  if (changed != 0) raiseHostError(error, addr::renameFile);
}

bool present(const std::string& path) {
  struct stat info {};
  return hostLstat(path, info) == 0;
}

// The record's steps, deletions first, each one skipped when it has been made already. Counts
// what it did. The old files are freed side by side (platform/deferred_freeing.h), all of them
// before the folders are synced.
void makeSteps(const std::string& folder, const SwapRecord& record, FinishedSwaps* done) {
  std::set<std::string> folders{folder};
  {
    DeferredFreeing freeing;
    for (const std::string& path : record.deletions) {
      const std::string host = inFolder(folder, path);
      if (freeing.dropName(host, [&] { return hostUnlink(host); }) == 0) {
        if (done != nullptr) ++done->deleted;
      } else if (errno != ENOENT) {
        raiseHostError(errno, addr::deleteFile);
      }
      folders.insert(folderOf(host));
    }
    for (const auto& [hidden, target] : record.renames) {
      const std::string from = inFolder(folder, hidden);
      const std::string to = inFolder(folder, target);
      if (freeing.dropName(to, [&] { return hostRename(from, to); }) == 0) {
        if (done != nullptr) ++done->renamed;
      } else if (errno != ENOENT) {
        raiseHostError(errno, addr::renameFile);
      }
      folders.insert(folderOf(to));
    }
  }
  for (const std::string& each : folders) syncFolder(each);
}

// The text of the record file, read without following a link; none when it is not a file of
// this user of a size a record may have.
std::optional<std::string> recordText(const std::string& path) {
  const int fd = hostOpen(path, O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  // The checks are made on the open handle, so the file checked is the one read, and the size is
  // bounded before the text is allocated.
  if (hostFstat(fd, info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
      static_cast<std::size_t>(info.st_size) <= largestRecord) {
    text.emplace(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text->size()) {
      const ssize_t n = hostRead(fd, text->data() + got, text->size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text->resize(got);
  }
  hostClose(fd);
  return text;
}

}  // namespace

FileSwap::FileSwap(DosFiles& files, std::string_view folder) : files_(files) {
  const DosPath path =
      resolveDosPath(folder.empty() ? "." : folder, files.drives(), addr::renameFile);
  requireFolder(path, addr::renameFile);
  folder_ = path.host;
}

std::string FileSwap::relative(const std::string& host) const {
  if (folder_ == ".") {
    const std::string path = host.starts_with("./") ? host.substr(2) : host;
    if (isRecordPath(path)) return path;
  } else {
    // The slash keeps a neighbour out: with folder_ "/data", "/data/sub/x" gives "sub/x" while
    // "/database/x" does not match.
    const std::string start = folder_.back() == '/' ? folder_ : folder_ + "/";
    if (host.starts_with(start) && isRecordPath(host.substr(start.size())))
      return host.substr(start.size());
  }
  raiseError(err::pathNotFound, addr::renameFile);
}

void FileSwap::refuseLocked(const DosPath& path, int address) const {
  if (path.state == DosPath::State::folder || path.state == DosPath::State::device)
    raiseError(err::pathFileAccessError, address);
  if (path.state != DosPath::State::file) return;
  if (isOpenFile(path.device, path.inode)) raiseError(err::fileAlreadyOpen, address);
  struct stat info {};
  if (hostStat(path.host, info) != 0) raiseHostError(errno, address);
  // Judged by the bits, not by what this user may do: 0444 & 0222 is 0 and refused, 0464 & 0222 is
  // 0020 and passes.
  if ((info.st_mode & 0222) == 0) raiseError(err::pathFileAccessError, address);
}

void FileSwap::replace(std::string_view hidden, std::string_view target) {
  const DosPath from = resolveDosPath(hidden, files_.drives(), addr::renameFile);
  requireExistingFile(from, addr::renameFile);
  const DosPath to = resolveDosPath(target, files_.drives(), addr::renameFile, &listings_);
  requireCreatableFile(to, addr::renameFile);
  refuseLocked(to, addr::renameFile);
  const std::string given = std::string(splitLastComponent(target).lastComponent);
  if (isScratchName(given)) raiseError(err::badFileName, addr::renameFile);
  if (to.state == DosPath::State::file) {
    // Mostly made with them already (DosFiles::createScratch).
    if (from.mode != to.mode) modes_.push_back({from.host, to.mode});
    // Found under another spelling: the new file takes the name as given, the old one goes.
    if (lastComponentOf(to.host) != given) record_.deletions.push_back(relative(to.host));
  }
  record_.renames.emplace_back(relative(from.host), relative(inFolder(to.folder, given)));
}

void FileSwap::remove(std::string_view name) {
  const DosPath path = resolveDosPath(name, files_.drives(), addr::deleteFile, &listings_);
  requireExistingFile(path, addr::deleteFile);
  refuseLocked(path, addr::deleteFile);
  record_.deletions.push_back(relative(path.host));
}

void FileSwap::run() {
  if (record_.renames.empty() && record_.deletions.empty()) return;
  for (const ModeChange& change : modes_) setMode(change.hidden, change.mode);
  // Contents and modes must be on disk before a record promises them: otherwise a crash could
  // leave a record that puts unwritten files in place of good ones.
  syncFolder(folder_, hostSyncfs);
  const SignalHold hold;
  // The process id follows the prefix because finishEndedSwaps() gives that part of the name to
  // ownerHasEnded() to learn whether the writer is gone.
  const std::string record = inFolder(
      folder_, swapRecordPrefix() + std::to_string(::getpid()) + "-" + unguessableNumber());
  const int fd = hostOpen(record, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) raiseHostError(errno, addr::createOutput);
  const std::string text = swapRecordText(record_);
  const bool written = hostWriteAll(fd, text.data(), text.size()) == 0 && hostFsync(fd) == 0;
  const int error = errno;
  // The close stands first in the condition so that the handle is released even after a failed
  // write. No step has been made yet, so dropping the record leaves the old set as it was.
  if (hostClose(fd) != 0 || !written) {
    hostUnlink(record);
    raiseHostError(written ? errno : error, addr::writeText);
  }
  try {
    // Until the folder is synced, a crash could lose the record's name and yet keep some of the
    // steps.
    syncFolder(folder_);
  } catch (const RunTimeError&) {
    hostUnlink(record);
    throw;
  }
  recorded_ = true;
  // The hidden files now belong to the record: a failure from here on leaves them to the next
  // start, which finishes the swap, and no end of this run may remove them.
  std::set<std::string> hiddenFolders;
  for (const auto& step : record_.renames)
    hiddenFolders.insert(folderOf(inFolder(folder_, step.first)));
  for (const std::string& folder : hiddenFolders)
    scratch_files::forgetFamily(folder, ownPartNamePrefix());
  makeSteps(folder_, record_, nullptr);
  // Removed last, once makeSteps() has synced the folders, as it is the only list of the steps
  // still to make.
  if (hostUnlink(record) != 0) raiseHostError(errno, addr::deleteFile);
}

FinishedSwaps finishEndedSwaps(DosFiles& files, std::string_view folder) {
  FinishedSwaps done;
  std::string host;
  try {
    const DosPath path =
        resolveDosPath(folder.empty() ? "." : folder, files.drives(), addr::findFiles);
    if (path.state != DosPath::State::folder) return done;
    host = path.host;
  } catch (const RunTimeError&) {
    return done;
  }
  std::vector<std::string> names;
  if (hostListFolder(host, names) != 0) return done;
  const std::string prefix = swapRecordPrefix();
  for (const std::string& name : names) {
    if (!name.starts_with(prefix) || !ownerHasEnded(std::string_view(name).substr(prefix.size())))
      continue;
    const std::string path = inFolder(host, name);
    const std::optional<std::string> text = recordText(path);
    if (!text) continue;  // not this user's
    // A record that does not parse is removed below with no step made: run() syncs the whole text
    // before its first step, so a torn record means none was begun.
    const std::optional<SwapRecord> record = parseSwapRecord(*text);
    bool pending = record.has_value();
    // One hidden file left is enough: of three renames with two made, makeSteps() skips the two
    // and makes the third. With none left the swap is over, deletions included since they come
    // first, and running them again could remove files created since. A record of deletions alone
    // stays pending.
    if (pending && !record->renames.empty()) {
      pending = false;
      for (const auto& step : record->renames)
        pending = pending || present(inFolder(host, step.first));
    }
    if (pending) {
      makeSteps(host, *record, &done);
      ++done.swaps;
    }
    if (hostUnlink(path) != 0 && errno != ENOENT) raiseHostError(errno, addr::deleteFile);
  }
  return done;
}

}  // namespace pc
