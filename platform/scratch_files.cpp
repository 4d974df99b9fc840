#include "platform/scratch_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>

namespace pc::scratch_files {

namespace {

// A slot is free, being filled or changed (its path is not to be read), or holds a file or a
// family ("<folder>/<name prefix>").
enum SlotState : int { freeSlot, busySlot, heldSlot, familySlot };

// The states apart from the paths: going through the states touches a few pages only, and a
// path's page is used once a file is registered in it.
std::atomic<int> states[capacity];
std::atomic<int> lastFamilySlot{-1};  // the slot addFamily() filled or found last
char paths[capacity][pathCapacity];
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads slot states");

// Takes slot `i` from `from` to busy; a plain load first, so a slot in another state is not
// written to.
bool claim(int i, int from) {
  int expected = from;
  return states[i].load() == from && states[i].compare_exchange_strong(expected, busySlot);
}

std::string absolute(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  char folder[pathCapacity];
  if (getcwd(folder, sizeof folder) == nullptr) return std::string(path);
  return std::string(folder) + "/" + std::string(path);
}

// Removes the files of the family in slot `i`: only system calls, no allocation.
void removeFamily(int i) {
  char* const slash = std::strrchr(paths[i], '/');
  if (slash == nullptr) return;
  *slash = '\0';
  const int folder = open(slash == paths[i] ? "/" : paths[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  *slash = '/';
  if (folder < 0) return;
  const char* const prefix = slash + 1;
  const std::size_t prefixLength = std::strlen(prefix);
  alignas(dirent64) char entries[4096];
  for (;;) {
    const ssize_t got = getdents64(folder, entries, sizeof entries);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      if (std::strncmp(entry->d_name, prefix, prefixLength) == 0)
        unlinkat(folder, entry->d_name, 0);
      at += entry->d_reclen;
    }
  }
  close(folder);
}

// The slot filled, or -1 when the path is too long or the registry full.
int addSlot(const std::string& path, SlotState held) {
  if (path.size() >= pathCapacity) return -1;
  for (int i = 0; i < capacity; ++i) {
    if (!claim(i, freeSlot)) continue;
    std::memcpy(paths[i], path.c_str(), path.size() + 1);
    states[i].store(held);
    return i;
  }
  return -1;
}

void forgetSlot(const std::string& path, SlotState held) {
  for (int i = 0; i < capacity; ++i) {
    if (!claim(i, held)) continue;
    states[i].store(path == paths[i] ? freeSlot : held);
  }
}

std::string familyPath(std::string_view hostFolder, std::string_view namePrefix) {
  return absolute(hostFolder) + "/" + std::string(namePrefix);
}

}  // namespace

bool add(std::string_view hostPath) {
  return addSlot(absolute(hostPath), heldSlot) >= 0;
}

void forget(std::string_view hostPath) {
  forgetSlot(absolute(hostPath), heldSlot);
}

bool addFamily(std::string_view hostFolder, std::string_view namePrefix) {
  const std::string path = familyPath(hostFolder, namePrefix);
  // A run adds one family many times over (once per file it creates): the slot it took last
  // is looked at first.
  const int last = lastFamilySlot.load();
  if (last >= 0 && claim(last, familySlot)) {
    const bool known = path == paths[last];
    states[last].store(familySlot);
    if (known) return true;
  }
  for (int i = 0; i < capacity; ++i) {
    if (!claim(i, familySlot)) continue;
    const bool known = path == paths[i];
    states[i].store(familySlot);
    if (known) {
      lastFamilySlot.store(i);
      return true;
    }
  }
  const int slot = addSlot(path, familySlot);
  if (slot >= 0) lastFamilySlot.store(slot);
  return slot >= 0;
}

void forgetFamily(std::string_view hostFolder, std::string_view namePrefix) {
  forgetSlot(familyPath(hostFolder, namePrefix), familySlot);
}

void removeAll() {
  for (int i = 0; i < capacity; ++i) {
    if (claim(i, heldSlot)) {
      unlink(paths[i]);
    } else if (claim(i, familySlot)) {
      removeFamily(i);
    } else {
      continue;
    }
    states[i].store(freeSlot);
  }
}

}  // namespace pc::scratch_files
