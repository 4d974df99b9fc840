/*
 * Turns a printer target into one descriptor to write to: a path is opened for appending, while
 * "|" and a command line start a child that reads the other end of a pipe. Any failure on the way
 * leaves fd_ at -1, and write() then returns false. The destructor ends the job.
 */
#include "platform/printer_channel.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "platform/host_calls.h"
#include "platform/settings.h"

extern char** environ;

namespace pc {

namespace {

// Runs of blanks give no empty words: " lp  -s" yields "lp" and "-s". Quotes are ordinary
// characters, so an argument cannot contain a blank.
std::vector<std::string> splitOnBlanks(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has unspecified contents, so it is emptied explicitly before the next
      // word.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Writing into a pipe whose reader is gone raises SIGPIPE; here that is only a failed write.
class SigpipeBlocked {
 public:
  SigpipeBlocked() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSignal_, &previous_);
  }
  ~SigpipeBlocked() {
    const timespec now{0, 0};
    // Takes any SIGPIPE still pending, with a zero timeout so it does not wait. Left pending, it
    // would be delivered as soon as the old mask is back.
    while (sigtimedwait(&pipeSignal_, nullptr, &now) == SIGPIPE) {
    }
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

 private:
  sigset_t pipeSignal_{}, previous_{};
};

}  // namespace

PrinterChannel::PrinterChannel(const std::string& target) {
  if (!target.empty() && target[0] == '|') {
    startCommand(std::string_view(target).substr(1));
  } else if (!target.empty()) {
    fd_ = hostOpen(target, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY);
  }
}

void PrinterChannel::startCommand(std::string_view commandLine) {
  const auto words = splitOnBlanks(commandLine);
  if (words.empty()) return;
  int ends[2];
  // Close-on-exec keeps the write end out of the child. A command holding its own write end would
  // never see the end of its input.
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  std::vector<char*> argv;
  // The pointers refer into `words`, which must stay unchanged until the spawn call has returned.
  for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent's read end is closed next: while it stayed open, writing after the command had gone
  // would not fail, and would block once the pipe was full.
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (failed != 0) {
    ::close(ends[1]);
    return;
  }
  child_ = child;
  fd_ = ends[1];
}

PrinterChannel::~PrinterChannel() {
  // Closing comes first because it is the end of input the command reads up to; waiting before it
  // could hang both sides.
  if (fd_ >= 0) hostClose(fd_);
  if (child_ > 0) {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

bool PrinterChannel::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  const SigpipeBlocked blocked;
  return hostWriteAll(fd_, bytes.data(), bytes.size()) == 0;
}

std::string defaultPrinterTarget() {
  const auto path = setting("PATH");
  if (!path) return "";
  for (const char* program : {"lp", "lpr"}) {
    std::size_t start = 0;
    // `<=` lets a trailing colon count as a last, empty entry, which like any empty entry means
    // the current folder: "/bin:" tries "/bin", then ".".
    while (start <= path->size()) {
      std::size_t end = path->find(':', start);
      if (end == std::string::npos) end = path->size();
      const std::string folder = end > start ? path->substr(start, end - start) : ".";
      const std::string candidate = folder + "/" + program;
      if (::access(candidate.c_str(), X_OK) == 0) return "|" + candidate;
      start = end + 1;
    }
  }
  return "";
}

}  // namespace pc
