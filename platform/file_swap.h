#pragma once
// A set of new files put in place as one step: hidden files renamed over their targets and
// stale files deleted. Every check is made when a step is added (a folder or device in a
// target's place 75, a file the program holds open 55, a read-only file, one without any write
// bit, 75 as DOS refuses to replace or delete it), so a swap that starts runs through. run():
// the hidden files take the permission bits of the files they replace; one syncfs writes them
// out; TERM, HUP, INT, QUIT and PIPE wait (platform/signal_hold.h); a record of every step is
// written and synced beside the files (platform/swap_record.h); the deletions, then the renames;
// the folders synced; the record removed. A stop at any point leaves the old set whole, the new set
// whole, or the record, which finishEndedSwaps() completes at the next start.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/swap_record.h"

namespace pc {

class FileSwap {
 public:
  // The record goes into `folder` (a folder part as a name gives it, "" for the current
  // folder); every file of the swap lies in that folder or below it.
  FileSwap(DosFiles& files, std::string_view folder);

  // `hidden`, a scratch file of this run, is to take the name `target` as given (a file found
  // under another spelling is replaced and gone).
  void replace(std::string_view hidden, std::string_view target);
  // `name`, an existing file, is to be deleted.
  void remove(std::string_view name);
  void run();
  // The record was written: from then on the hidden files belong to the swap (a failure after
  // it leaves them and the record for the next start).
  bool recorded() const { return recorded_; }

 private:
  std::string relative(const std::string& host) const;
  void refuseLocked(const DosPath& path, int address) const;

  DosFiles& files_;
  FolderListings listings_;
  std::string folder_;  // host path of the record's folder
  SwapRecord record_;
  struct ModeChange {
    std::string hidden;
    mode_t mode;
  };
  std::vector<ModeChange> modes_;
  bool recorded_ = false;
};

// What finishing the swaps of ended runs did.
struct FinishedSwaps {
  int swaps = 0;    // records completed
  int renamed = 0;  // hidden files put in place
  int deleted = 0;  // stale files removed
};

// Completes every swap whose record an ended process of this machine left in `folder` (as for
// FileSwap), and removes such records that are not whole or whose hidden files are all gone. A
// record of a live process, of another machine or of another user stays.
FinishedSwaps finishEndedSwaps(DosFiles& files, std::string_view folder);

}  // namespace pc
