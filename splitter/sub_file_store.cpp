#include "splitter/sub_file_store.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/dos_path.h"
#include "platform/file_swap.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "splitter/code_hash.h"
#include "splitter/fms_directory.h"
#include "splitter/old_sub_files.h"

namespace kv {

namespace {

std::uint32_t foldedCode(std::string_view code) {
  std::uint32_t key = static_cast<std::uint32_t>(code.size());
  for (const char c : code) {
    const auto byte = static_cast<unsigned char>(c);
    key = key << 8 | (byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
  }
  return key;
}

}  // namespace

SubFileStore::SubFileStore(std::string prefix, std::string extension,
                           std::vector<std::string> headerLines, std::size_t budget, int openLimit,
                           std::uint64_t writebackPerFile)
    : prefix_(std::move(prefix)),
      extension_(std::move(extension)),
      headerLines_(std::move(headerLines)),
      openLimit_(static_cast<std::size_t>(std::max(openLimit, 1))),
      poolChunks_(std::max<std::size_t>(budget / chunkBytes, 1)),
      // Not cleared: a page of the pool costs memory only once lines are kept in it.
      pool_(std::make_unique_for_overwrite<char[]>(poolChunks_ * chunkBytes)),
      writebackPerFile_(writebackPerFile) {
  for (std::size_t n = poolChunks_; n > 0; --n)
    freeChunks_.push_back(static_cast<std::uint32_t>(n - 1));
}

SubFileStore::~SubFileStore() {
  discard();
}

void SubFileStore::discard() {
  if (writeback_) writeback_->finish();
  pc::DosFiles& files = pc::machine().files;
  for (std::size_t i = placed_; i < files_.size(); ++i) {
    if (files_[i].output) {
      files_[i].output.reset();
      --openOutputs_;
    }
    try {
      if (files.exists(files_[i].scratch)) files.remove(files_[i].scratch);
    } catch (const std::exception&) {
      // Left for the next run, which removes what an ended run left.
    }
  }
  placed_ = files_.size();
}

// The code comes from the master file: it may lead the name into a folder below the one the
// prefix names, never out of it (a ".." component, a root where the prefix names no folder, a
// drive letter or any other ":").
void SubFileStore::requireInPrefixFolder(std::string_view name) const {
  if (name.substr(prefix_.size()).find(':') != std::string_view::npos)
    pc::raiseError(pc::err::pathNotFound, pc::addr::createOutput);
  const std::string_view folder = pc::splitLastComponent(prefix_).folderPart;
  std::string_view rest = name.substr(folder.size());
  if (!folder.empty()) {
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
  }
  pc::confinedName(std::string(rest), pc::addr::createOutput);
}

int SubFileStore::open(std::string_view code, const std::vector<std::string>& kept) {
  const std::uint32_t key = foldedCode(code);
  if (const std::uint64_t slot = slotFor(key)) return static_cast<int>(slot & 0xFFFFFFFFu);
  SubFile file{kv::subFileName(prefix_, code, extension_), {}, {}, {}, nullptr, 0, 0, nullptr, 0};
  requireInPrefixFolder(file.name);
  pc::DosFiles& files = pc::machine().files;
  file.scratch = files.scratchNameFor(file.name, &listings_);
  // In a folder below the prefix's, what ended runs left goes the first time (the prefix's own
  // folder is swept as the run starts).
  const std::string_view folder = pc::splitLastComponent(file.name).folderPart;
  if (folder != pc::splitLastComponent(prefix_).folderPart &&
      sweptFolders_.insert(foldedName(folder)).second)
    files.removeAbandonedScratch(file.name);
  const pc::DosPath path =
      pc::resolveDosPath(file.name, files.drives(), pc::addr::createOutput, &listings_);
  if (path.state == pc::DosPath::State::file) {
    for (const std::string& name : kept) {
      const pc::DosPath other =
          pc::resolveDosPath(name, files.drives(), pc::addr::findFiles, &listings_);
      if (other.state == pc::DosPath::State::file && other.device == path.device &&
          other.inode == path.inode)
        pc::raiseError(pc::err::fileAlreadyOpen, pc::addr::createOutput);
    }
  }
  // The sub-files' file system is written out in the background from the first one's folder.
  if (!writeback_ && writebackPerFile_ > 0)
    writeback_ = std::make_unique<pc::BackgroundWriteback>(path.folder);
  files_.push_back(std::move(file));
  start(files_.back(), path.state == pc::DosPath::State::file ? path.mode : 0);
  const auto number = static_cast<std::uint32_t>(files_.size() - 1);
  slotFor(key) = (static_cast<std::uint64_t>(key) + 1) << 32 | number;
  if (files_.size() * 2 > slots_.size()) growSlots();
  return static_cast<int>(number);
}

std::uint64_t& SubFileStore::slotFor(std::uint32_t key) {
  const std::uint64_t tag = static_cast<std::uint64_t>(key) + 1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = homeSlot(key, slots_.size());; i = (i + 1) & mask)
    if (slots_[i] == 0 || slots_[i] >> 32 == tag) return slots_[i];
}

void SubFileStore::growSlots() {
  std::vector<std::uint64_t> old(slots_.size() * 2);
  old.swap(slots_);
  for (const std::uint64_t slot : old)
    if (slot != 0) slotFor(static_cast<std::uint32_t>((slot >> 32) - 1)) = slot;
}

void SubFileStore::start(SubFile& file, mode_t mode) {
  roomToOpen();
  // Registered from before it exists: removed if a signal ends the run.
  file.output = pc::machine().files.createScratch(file.scratch, mode, &file.hostFile);
  ++openOutputs_;
  file.lastWritten = ++writes_;
  try {
    for (const std::string& line : headerLines_) file.output->writeLine(line);
    file.output->push();
  } catch (const std::exception&) {
    file.output.reset();
    --openOutputs_;
    throw;
  }
}

pc::TextOutput& SubFileStore::outputOf(SubFile& file) {
  if (!file.output) {
    roomToOpen();
    // The run's own file, created there: no need to look its name up again.
    file.output = pc::machine().files.appendScratch(file.hostFile);
    ++openOutputs_;
  }
  file.lastWritten = ++writes_;
  return *file.output;
}

void SubFileStore::roomToOpen() {
  if (openOutputs_ < openLimit_) return;
  // The pool's largest file is written next, so the open file holding the fewest lines is the
  // one needed last (the most recently written among equals).
  SubFile* closing = nullptr;
  for (SubFile& file : files_) {
    if (!file.output) continue;
    if (closing == nullptr || file.chunks.size() < closing->chunks.size() ||
        (file.chunks.size() == closing->chunks.size() && file.lastWritten > closing->lastWritten))
      closing = &file;
  }
  if (closing == nullptr) return;
  const std::unique_ptr<pc::TextOutput> output = std::move(closing->output);
  --openOutputs_;
  output->close();
}

void SubFileStore::closeOutputs() {
  std::exception_ptr firstFailure;
  for (SubFile& file : files_) {
    if (!file.output) continue;
    const std::unique_ptr<pc::TextOutput> output = std::move(file.output);
    --openOutputs_;
    try {
      output->close();
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

void SubFileStore::swapIn(const std::vector<std::string>& stale) {
  closeOutputs();
  pc::FileSwap swap(pc::machine().files, pc::splitLastComponent(prefix_).folderPart);
  for (const std::string& name : stale) swap.remove(name);
  for (std::size_t i = placed_; i < files_.size(); ++i)
    swap.replace(files_[i].scratch, files_[i].name);
  try {
    swap.run();
  } catch (const std::exception&) {
    if (swap.recorded()) placed_ = files_.size();
    throw;
  }
  placed_ = files_.size();
}

std::vector<std::string> SubFileStore::names() const {
  std::vector<std::string> names;
  for (const SubFile& file : files_) names.push_back(file.name);
  return names;
}

bool SubFileStore::holds(std::string_view name) const {
  const auto& drives = pc::machine().files.drives();
  const pc::DosPath wanted = pc::resolveDosPath(name, drives, pc::addr::findFiles);
  if (wanted.state != pc::DosPath::State::file) return false;
  return std::any_of(files_.begin(), files_.end(), [&](const SubFile& file) {
    const pc::DosPath path = pc::resolveDosPath(file.name, drives, pc::addr::findFiles, &listings_);
    return path.state == pc::DosPath::State::file && path.device == wanted.device &&
           path.inode == wanted.inode;
  });
}

void SubFileStore::keep(SubFile& file, std::string_view bytes) {
  const auto number = static_cast<std::uint32_t>(&file - files_.data());
  while (!bytes.empty()) {
    if (file.room == 0) {
      if (freeChunks_.empty()) writeOutLargest();
      file.chunks.push_back(freeChunks_.back());
      freeChunks_.pop_back();
      noteChunks(number, file.chunks.size() - 1, file.chunks.size());
      file.tail = chunk(file.chunks.back());
      file.room = chunkBytes;
    }
    const std::size_t n = std::min(bytes.size(), file.room);
    std::memcpy(file.tail, bytes.data(), n);
    file.tail += n;
    file.room -= n;
    bytes.remove_prefix(n);
  }
}

void SubFileStore::flush() {
  std::exception_ptr firstFailure;
  for (SubFile& file : files_) {
    if (file.chunks.empty()) continue;
    try {
      writeOutAndRelease(file);
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  try {
    closeOutputs();
  } catch (const std::exception&) {
    if (!firstFailure) firstFailure = std::current_exception();
  }
  // The pass's writing is over: what the helper still writes out is waited for here, not by the
  // sync before the swap.
  if (writeback_) writeback_->finish();
  sinceWriteback_ = 0;
  if (firstFailure) std::rethrow_exception(firstFailure);
}

// The pool is used up: the sub-file holding the most lines goes to the disk, which frees the
// most room for one file opened. A file's lines are thus written in pieces twice as large on
// average as when every file is written out at once.
void SubFileStore::writeOutLargest() {
  while (holding_[mostChunks_].empty()) --mostChunks_;
  writeOutAndRelease(files_[holding_[mostChunks_].back()]);
}

void SubFileStore::noteChunks(std::uint32_t number, std::size_t before, std::size_t after) {
  SubFile& file = files_[number];
  if (before > 0) {
    std::vector<std::uint32_t>& from = holding_[before];
    files_[from.back()].place = file.place;
    from[file.place] = from.back();
    from.pop_back();
  }
  if (after > 0) {
    if (after >= holding_.size()) holding_.resize(after + 1);
    file.place = static_cast<std::uint32_t>(holding_[after].size());
    holding_[after].push_back(number);
    mostChunks_ = std::max(mostChunks_, after);
  }
}

void SubFileStore::writeOutAndRelease(SubFile& file) {
  const auto release = [this, &file] {
    freeChunks_.insert(freeChunks_.end(), file.chunks.begin(), file.chunks.end());
    noteChunks(static_cast<std::uint32_t>(&file - files_.data()), file.chunks.size(), 0);
    file.chunks.clear();
    file.tail = nullptr;
    file.room = 0;
  };
  try {
    writeOut(file);
  } catch (const std::exception&) {
    release();
    throw;
  }
  release();
}

void SubFileStore::writeOut(SubFile& file) {
  pc::TextOutput& output = outputOf(file);
  const auto size = [&file](std::size_t i) {
    return i + 1 == file.chunks.size() ? chunkBytes - file.room : chunkBytes;
  };
  // The chunks lie scattered in the pool; the host gathers them into one write, which it takes
  // much faster than many small ones.
  pieces_.clear();
  std::uint64_t bytes = 0;
  for (std::size_t i = 0; i < file.chunks.size(); ++i)
    bytes += pieces_.emplace_back(chunk(file.chunks[i]), size(i)).size();
  try {
    output.writeGathered(pieces_);
    output.push();
  } catch (const std::exception&) {
    // Given up as a closed file would be: a later write-out opens it again.
    file.output.reset();
    --openOutputs_;
    throw;
  }
  output.startWriteback();
  sinceWriteback_ += bytes;
  if (writeback_ && sinceWriteback_ >= writebackPerFile_ * files_.size()) {
    sinceWriteback_ = 0;
    writeback_->request();
  }
}

}  // namespace kv
