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
  writer_.drain();
  if (writeback_) writeback_->finish();
  pc::DosFiles& files = pc::machine().files;
  for (std::size_t i = placed_; i < files_.size(); ++i) {
    if (files_[i].output) files_[i].output.reset();
    if (files_[i].open) {
      files_[i].open = false;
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
  SubFile file{kv::subFileName(prefix_, code, extension_), {}, {}, {}, nullptr, 0, 0, nullptr};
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
  // The writer uses the files' entries: none may move while it works.
  settle();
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
  if (SubFile* closing = roomToOpen()) closeForRoom(*closing);
  // Registered from before it exists: removed if a signal ends the run.
  file.output = pc::machine().files.createScratch(file.scratch, mode, &file.hostFile);
  file.open = true;
  ++openOutputs_;
  file.lastWritten = ++writes_;
  try {
    for (const std::string& line : headerLines_) file.output->writeLine(line);
    file.output->push();
  } catch (const std::exception&) {
    file.output.reset();
    file.open = false;
    --openOutputs_;
    throw;
  }
}

SubFileStore::SubFile* SubFileStore::roomToOpen() {
  if (openOutputs_ < openLimit_) return nullptr;
  // The pool's largest file is written next, so the open file holding the fewest lines is the
  // one needed last (the most recently written among equals).
  SubFile* closing = nullptr;
  for (SubFile& file : files_) {
    if (!file.open) continue;
    if (closing == nullptr || file.chunks.size() < closing->chunks.size() ||
        (file.chunks.size() == closing->chunks.size() && file.lastWritten > closing->lastWritten))
      closing = &file;
  }
  if (closing == nullptr) return nullptr;
  closing->open = false;
  --openOutputs_;
  return closing;
}

void SubFileStore::closeForRoom(SubFile& file) {
  if (const std::unique_ptr<pc::TextOutput> output = std::move(file.output)) output->close();
}

void SubFileStore::closeOutputs() {
  writer_.drain();
  std::exception_ptr firstFailure;
  for (SubFile& file : files_) {
    file.open = false;
    if (!file.output) continue;
    const std::unique_ptr<pc::TextOutput> output = std::move(file.output);
    try {
      output->close();
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  openOutputs_ = 0;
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
      file.chunks.push_back(takeChunk());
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
      give({takeForWriting(file)});
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  try {
    settle();
  } catch (const std::exception&) {
    if (!firstFailure) firstFailure = std::current_exception();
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

// A chunk for a file's lines. The pool nearly used up, the sub-file holding the most lines goes
// to the disk, which frees the most room for one file opened. A file's lines are thus written in
// pieces twice as large on average as when every file is written out at once. With the writer
// aside, some chunks are kept free or on their way back, so that the run seldom waits for it,
// and the files are handed over a few at a time, so that it is seldom woken.
std::uint32_t SubFileStore::takeChunk() {
  const bool aside = writer_.aside();
  const std::size_t low = aside ? std::max<std::size_t>(poolChunks_ / 16, 1) : 1;
  const std::size_t refill = aside ? std::max<std::size_t>(poolChunks_ / 8, 1) : 1;
  std::unique_lock<std::mutex> held(poolLock_);
  if (std::size_t coming = freeChunks_.size() + chunksAway_; coming < low) {
    held.unlock();
    std::vector<WriteOut> jobs;
    for (; coming < refill; coming += jobs.back().chunks.size()) {
      while (mostChunks_ > 0 && holding_[mostChunks_].empty()) --mostChunks_;
      if (mostChunks_ == 0) break;
      jobs.push_back(takeForWriting(files_[holding_[mostChunks_].back()]));
    }
    give(std::move(jobs));
    held.lock();
  }
  if (freeChunks_.empty()) {
    waitingForChunks_ = true;
    chunksBack_.wait(held, [this] { return !freeChunks_.empty(); });
    waitingForChunks_ = false;
  }
  const std::uint32_t number = freeChunks_.back();
  freeChunks_.pop_back();
  return number;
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

SubFileStore::WriteOut SubFileStore::takeForWriting(SubFile& file) {
  const auto number = static_cast<std::uint32_t>(&file - files_.data());
  WriteOut job{number, std::move(file.chunks), chunkBytes - file.room, nullptr};
  noteChunks(number, job.chunks.size(), 0);
  file.chunks.clear();
  file.tail = nullptr;
  file.room = 0;
  if (!file.open) {
    job.closing = roomToOpen();
    file.open = true;
    ++openOutputs_;
  }
  file.lastWritten = ++writes_;
  const std::lock_guard<std::mutex> held(poolLock_);
  chunksAway_ += job.chunks.size();
  return job;
}

void SubFileStore::give(std::vector<WriteOut> jobs) {
  if (jobs.empty()) return;
  writer_.post([this, jobs = std::move(jobs)] {
    // Each one is tried and its chunks come back whatever it throws (the run may be waiting
    // for them); the first failure is raised after the others.
    std::exception_ptr firstFailure;
    for (const WriteOut& job : jobs) {
      try {
        writeOut(job);
      } catch (...) {
        if (!firstFailure) firstFailure = std::current_exception();
      }
      bool waited = false;
      {
        const std::lock_guard<std::mutex> held(poolLock_);
        freeChunks_.insert(freeChunks_.end(), job.chunks.begin(), job.chunks.end());
        chunksAway_ -= job.chunks.size();
        waited = waitingForChunks_;
      }
      if (waited) chunksBack_.notify_one();
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
  });
  raiseFailure();
}

void SubFileStore::writeOut(const WriteOut& job) {
  if (job.closing != nullptr) closeForRoom(*job.closing);
  SubFile& file = files_[job.file];
  // The run's own file, created there: no need to look its name up again.
  if (!file.output) file.output = pc::machine().files.appendScratch(file.hostFile);
  pc::TextOutput& output = *file.output;
  // The chunks lie scattered in the pool; the host gathers them into one write, which it takes
  // much faster than many small ones.
  std::vector<std::string_view> pieces;
  pieces.reserve(job.chunks.size());
  std::uint64_t bytes = 0;
  for (std::size_t i = 0; i < job.chunks.size(); ++i) {
    const std::size_t size = i + 1 == job.chunks.size() ? job.lastChunkBytes : chunkBytes;
    bytes += pieces.emplace_back(chunk(job.chunks[i]), size).size();
  }
  try {
    output.writeGathered(pieces);
    output.push();
  } catch (const std::exception&) {
    // Given up as a closed file would be: a later write-out opens it again.
    file.output.reset();
    throw;
  }
  output.startWriteback();
  sinceWriteback_ += bytes;
  if (writeback_ && sinceWriteback_ >= writebackPerFile_ * files_.size()) {
    sinceWriteback_ = 0;
    writeback_->request();
  }
}

void SubFileStore::settle() {
  writer_.drain();
  raiseFailure();
}

// A write-out that failed may have left its file, or the one it closed to make room, closed: the
// open files are counted again from their outputs, once the writer is idle, before it is raised.
void SubFileStore::raiseFailure() {
  std::exception_ptr failure = writer_.takeFailure();
  if (!failure) return;
  writer_.drain();
  writer_.takeFailure();  // a later write-out's, given before this one was seen
  openOutputs_ = 0;
  for (SubFile& file : files_) {
    file.open = file.output != nullptr;
    if (file.open) ++openOutputs_;
  }
  std::rethrow_exception(failure);
}

}  // namespace kv
