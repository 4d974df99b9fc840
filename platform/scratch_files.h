#pragma once
// Scratch files a run writes beside the user's files (the split's temporary file, a merge's
// hidden new version): removed when the program is ended from outside by a signal (TERM, HUP,
// INT, QUIT: see platform/signal_owner.h), and at the end of every run, so that no half-written
// copy is left behind. The owner registers a file once it has created it and forgets it once the
// file is removed or has become a user's file (renamed into place).
//
// The registry is fixed storage: registering copies the host path in, and removal calls only
// unlink(), so removeAll() may run inside a signal handler.

#include <string_view>

namespace pc::scratch_files {

// Room for every sub-file of a large split; a page of memory is used only once a slot is.
inline constexpr int capacity = 4096;
inline constexpr int pathCapacity = 1024;

// Registers a host path (relative paths are taken from the current folder now). False when the
// registry is full or the path too long: the file is then not removed on a signal.
bool add(std::string_view hostPath);
// Forgets a registered path; nothing happens for one that is not registered.
void forget(std::string_view hostPath);
// Registers a family: every file of the host folder whose name starts with `namePrefix`, as the
// folder holds them when a signal comes (so one entry serves any number of files, and a file is
// covered from before it is created). Once per folder and prefix; false as for add().
bool addFamily(std::string_view hostFolder, std::string_view namePrefix);
void forgetFamily(std::string_view hostFolder, std::string_view namePrefix);
// Unlinks every registered file and every file of a registered family and forgets them all.
// Async-signal-safe.
void removeAll();

}  // namespace pc::scratch_files
