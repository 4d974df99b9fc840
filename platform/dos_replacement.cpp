// A replacement goes into place whole or not at all: the new version is written beside the
// target, synced, renamed over it and the folder synced; until then the old file is untouched.
// The new version's name is hidden, so that DOS patterns like "*.DIR" never see it, tells whose
// it is (target, host, process) and ends in a number no other process can guess: the next
// replacement of the same target, or removeEndedReplacements, removes what a killed process left
// half written, and nothing planted under a name in advance can stand in the new version's way.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos_path.h"
#include "platform/dos_streams.h"
#include "platform/folder_sync.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/host_writer.h"
#include "platform/run_time_error.h"
#include "platform/scratch_files.h"
#include "platform/scratch_owners.h"
#include "platform/unguessable_number.h"

namespace pc {

namespace {

constexpr int createAttempts = 100;
constexpr std::size_t targetHashDigits = 16;
// A replacement is written once, start to end, often a large file (a merged directory file):
// large blocks keep the host calls few.
constexpr std::size_t writeBlock = 1024 * 1024;
// A copy of the rest of a file goes in blocks this large, each one step of the progress shown.
constexpr std::size_t copyBlock = 4 * 1024 * 1024;

// "<target>-<host>-": a hash of the target's file name in capitals (DOS names are case-blind)
// and one of the host's name, so that a process of another machine or container sharing the
// folder is never taken for an ended one of this machine.
std::string ownerPart(const std::string& target) {
  const auto slash = target.rfind('/');
  std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  name = asciiUpper(name);
  return hexDigits(fnv1a(name), targetHashDigits) + "-" + machineTag() + "-";
}

// ".kv-new-<target>-<host>-" of this host at the start of a folder entry's name, or "".
std::string ownPrefixOf(std::string_view name) {
  const std::size_t hashEnd = replacementPrefix.size() + targetHashDigits;
  const std::string host = "-" + machineTag() + "-";
  if (!name.starts_with(replacementPrefix) || name.size() < hashEnd + host.size() ||
      name.substr(hashEnd, host.size()) != host) {
    return {};
  }
  return std::string(name.substr(0, hashEnd + host.size()));
}

// The last two bytes (fewer at the start) of the host file before `end`.
std::string lastBytesBefore(int fd, off_t end) {
  char bytes[2];
  const off_t from = end < 2 ? 0 : end - 2;
  const ssize_t got = hostPread(fd, bytes, static_cast<std::size_t>(end - from), from);
  if (got < 0) raiseHostError(errno, addr::readBytes);
  return std::string(bytes, static_cast<std::size_t>(got));
}

class HostReplacement : public Replacement {
 public:
  HostReplacement(int fd, std::string temporary, std::string target, std::string folder)
      : writer_(fd, writeBlock),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        folder_(std::move(folder)) {}
  ~HostReplacement() override { discard(); }

  void write(std::string_view bytes) override { writer_.write(bytes); }
  void writeGathered(std::span<const std::string_view> pieces) override {
    writer_.writeGathered(pieces);
  }
  void writeLine(std::string_view line) override {
    writer_.write(line);
    writer_.write("\r\n");
  }
  void sync() override { writer_.sync(); }
  void push() override { writer_.push(); }
  void startWriteback() override { writer_.startWriteback(); }

  void appendRestOf(TextInput& source,
                    const std::function<void(std::uint64_t)>& afterBlock) override {
    const UnreadRest rest = takeUnreadRest(source);
    writer_.write(rest.held);
    std::string last(rest.held.substr(rest.held.size() < 2 ? 0 : rest.held.size() - 2));
    if (!rest.held.empty()) afterBlock(rest.held.size());
    const std::uint64_t copied =
        writer_.appendFrom(rest.fd, rest.offset, copyBlock,
                           [&](std::uint64_t bytes) { afterBlock(rest.held.size() + bytes); });
    if (copied > 0) last = lastBytesBefore(rest.fd, rest.offset + static_cast<off_t>(copied));
    if (last.empty() || last.ends_with("\r\n")) return;
    writer_.write(last.ends_with('\r') ? "\n" : "\r\n");
  }
  // Closing without commit() gives the new version up.
  void close() override { discard(); }

  void commit() override {
    if (state_ == State::committed) return;
    if (state_ == State::discarded) raiseError(err::badFileNumber, addr::closeFile);
    try {
      writer_.sync();
      writer_.close();
    } catch (...) {
      discard();
      throw;
    }
    if (hostRename(temporary_, target_) != 0) {
      const int error = errno;
      discard();
      raiseHostError(error, addr::renameFile);
    }
    scratch_files::forget(temporary_);
    state_ = State::committed;
    syncFolder(folder_);
  }

 private:
  enum class State { writing, committed, discarded };

  void discard() {
    if (state_ != State::writing) return;
    state_ = State::discarded;
    writer_.abandon();
    hostUnlink(temporary_);
    scratch_files::forget(temporary_);
  }

  HostWriter writer_;
  std::string temporary_, target_, folder_;
  State state_ = State::writing;
};

}  // namespace

int createReplacementFile(const std::string& target, const std::string& folder,
                          std::string& temporary) {
  const std::string owner = ownerPart(target);
  removeEndedOwners(folder, std::string(replacementPrefix) + owner);
  for (int attempt = 1;; ++attempt) {
    temporary = inFolder(folder, std::string(replacementPrefix) + owner +
                                     std::to_string(::getpid()) + "-" + unguessableNumber());
    // A name taken in the meantime, by a file or a link, is never opened: another is drawn.
    const int fd = hostOpen(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd >= 0) {
      scratch_files::add(temporary);  // a signal that ends the merge removes it
      return fd;
    }
    if (errno != EEXIST || attempt == createAttempts) raiseHostError(errno, addr::createOutput);
  }
}

void removeEndedReplacements(const std::string& folder) {
  std::vector<std::string> names;
  if (hostListFolder(folder, names) != 0) return;
  std::set<std::string> prefixes;
  for (const auto& name : names) {
    if (std::string prefix = ownPrefixOf(name); !prefix.empty()) prefixes.insert(std::move(prefix));
  }
  for (const auto& prefix : prefixes) removeEndedOwners(folder, prefix);
}

std::unique_ptr<Replacement> makeReplacement(int fd, std::string temporary, std::string target,
                                             std::string folder) {
  return std::make_unique<HostReplacement>(fd, std::move(temporary), std::move(target),
                                           std::move(folder));
}

}  // namespace pc
