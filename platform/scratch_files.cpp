#include "platform/scratch_files.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>

namespace pc::scratch_files {

namespace {

// A slot is free, being filled or changed (its path is not to be read), or holds a file.
enum SlotState : int { freeSlot, busySlot, heldSlot };

// The states apart from the paths: going through the states touches a few pages only, and a
// path's page is used once a file is registered in it.
std::atomic<int> states[capacity];
char paths[capacity][pathCapacity];
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads slot states");

// Takes slot `i` from `from` to busy; a plain load first, so a slot in another state is not
// written to.
bool claim(int i, int from) {
  int expected = from;
  return states[i].load() == from && states[i].compare_exchange_strong(expected, busySlot);
}

constexpr int cleanedSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::size_t cleanedCount = std::size(cleanedSignals);
struct sigaction previous[cleanedCount];

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

std::string absolute(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  char folder[pathCapacity];
  if (getcwd(folder, sizeof folder) == nullptr) return std::string(path);
  return std::string(folder) + "/" + std::string(path);
}

void onCleanedSignal(int signal) {
  removeAll();
  setHandler(signal, SIG_DFL);
  raise(signal);  // delivered when this handler returns, as the signal is blocked until then
}

}  // namespace

bool add(std::string_view hostPath) {
  const std::string path = absolute(hostPath);
  if (path.size() >= pathCapacity) return false;
  for (int i = 0; i < capacity; ++i) {
    if (!claim(i, freeSlot)) continue;
    std::memcpy(paths[i], path.c_str(), path.size() + 1);
    states[i].store(heldSlot);
    return true;
  }
  return false;
}

void forget(std::string_view hostPath) {
  const std::string path = absolute(hostPath);
  for (int i = 0; i < capacity; ++i) {
    if (!claim(i, heldSlot)) continue;
    states[i].store(path == paths[i] ? freeSlot : heldSlot);
  }
}

void removeAll() {
  for (int i = 0; i < capacity; ++i) {
    if (!claim(i, heldSlot)) continue;
    unlink(paths[i]);
    states[i].store(freeSlot);
  }
}

void removeAllOnSignal(int signal) {
  for (const int cleaned : cleanedSignals) {
    if (signal == cleaned) removeAll();
  }
}

CleanupOnSignals::CleanupOnSignals() {
  for (std::size_t i = 0; i < cleanedCount; ++i) {
    sigaction(cleanedSignals[i], nullptr, &previous[i]);
    setHandler(cleanedSignals[i], onCleanedSignal);
  }
}

CleanupOnSignals::~CleanupOnSignals() {
  for (std::size_t i = 0; i < cleanedCount; ++i)
    sigaction(cleanedSignals[i], &previous[i], nullptr);
}

}  // namespace pc::scratch_files
