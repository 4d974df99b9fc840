// A replacement goes into place whole or not at all: the new version is written beside the
// target, synced, renamed over it and the folder synced; until then the old file is untouched.
// The new version's name is hidden, so that DOS patterns like "*.DIR" never see it, and tells
// whose it is (target, host, process): the next replacement of the same target removes what a
// killed process left half written.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/host_writer.h"
#include "platform/run_time_error.h"
#include "platform/scratch_files.h"

namespace pc {

namespace {

constexpr std::string_view hiddenPrefix = ".kv-new-";
constexpr int createAttempts = 100;
// A replacement is written once, start to end, often a large file (a merged directory file):
// large blocks keep the host calls few.
constexpr std::size_t writeBlock = 1024 * 1024;

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string hexDigits(std::uint64_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  for (auto at = text.rbegin(); at != text.rend(); ++at, value >>= 4) {
    *at = "0123456789abcdef"[value & 0xF];
  }
  return text;
}

const std::string& hostName() {
  static const std::string name = [] {
    char buffer[HOST_NAME_MAX + 1] = {};
    return ::gethostname(buffer, sizeof buffer - 1) == 0 ? std::string(buffer) : std::string();
  }();
  return name;
}

// "<target>-<host>-": a hash of the target's file name in capitals (DOS names are case-blind)
// and one of the host's name, so that a process of another machine or container sharing the
// folder is never taken for an ended one of this machine.
std::string ownerPart(const std::string& target) {
  const auto slash = target.rfind('/');
  std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hexDigits(fnv1a(name), 16) + "-" + hexDigits(fnv1a(hostName()), 8) + "-";
}

// The process id of the rest of a hidden name, "<pid>-<number>"; 0 for any other form.
pid_t ownerPid(std::string_view rest) {
  const auto dash = rest.find('-');
  const std::string_view pid = rest.substr(0, dash);
  if (dash == std::string_view::npos || pid.empty() || pid.size() > 10 || pid[0] == '0') return 0;
  const std::string_view number = rest.substr(dash + 1);
  if (number.empty()) return 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return 0;
  }
  long long value = 0;
  for (const char c : pid) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= INT_MAX ? static_cast<pid_t>(value) : 0;
}

bool hasEnded(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::string inFolder(const std::string& folder, std::string_view name) {
  return (folder == "/" ? "/" : folder + "/") + std::string(name);
}

// Removes the new versions of the same target whose processes have ended. This process's own
// and those of processes still running (or not ours to signal) stay. It is housekeeping only: a
// folder that cannot be listed or a file that cannot be removed stops nothing.
void removeAbandoned(const std::string& folder, const std::string& owner) {
  std::vector<std::string> names;
  if (hostListFolder(folder, names) != 0) return;
  const std::string wanted = std::string(hiddenPrefix) + owner;
  for (const auto& name : names) {
    if (!name.starts_with(wanted)) continue;
    const pid_t pid = ownerPid(std::string_view(name).substr(wanted.size()));
    if (pid > 0 && pid != ::getpid() && hasEnded(pid)) hostUnlink(inFolder(folder, name));
  }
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
  void writeLine(std::string_view line) override {
    writer_.write(line);
    writer_.write("\r\n");
  }
  void sync() override { writer_.sync(); }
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
    syncFolder();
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

  // Makes the rename itself durable. A file system that cannot sync folders (EINVAL) has
  // nothing more to do.
  void syncFolder() {
    const int fd = hostOpen(folder_, O_RDONLY | O_DIRECTORY);
    if (fd < 0) raiseHostError(errno, addr::syncFile);
    const int synced = hostFsync(fd);
    const int error = errno;
    hostClose(fd);
    if (synced != 0 && error != EINVAL) raiseHostError(error, addr::syncFile);
  }

  HostWriter writer_;
  std::string temporary_, target_, folder_;
  State state_ = State::writing;
};

}  // namespace

int createReplacementFile(const std::string& target, const std::string& folder,
                          std::string& temporary) {
  static unsigned counter = 0;
  const std::string owner = ownerPart(target);
  removeAbandoned(folder, owner);
  for (int attempt = 1;; ++attempt) {
    temporary = inFolder(folder, std::string(hiddenPrefix) + owner + std::to_string(::getpid()) +
                                     "-" + std::to_string(++counter));
    const int fd = hostOpen(temporary, O_WRONLY | O_CREAT | O_EXCL);
    if (fd >= 0) {
      scratch_files::add(temporary);  // a signal that ends the merge removes it
      return fd;
    }
    if (errno != EEXIST || attempt == createAttempts) raiseHostError(errno, addr::createOutput);
  }
}

std::unique_ptr<Replacement> makeReplacement(int fd, std::string temporary, std::string target,
                                             std::string folder) {
  return std::make_unique<HostReplacement>(fd, std::move(temporary), std::move(target),
                                           std::move(folder));
}

}  // namespace pc
