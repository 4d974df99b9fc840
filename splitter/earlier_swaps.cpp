/*
 * Finishes half-done swaps in the folder of the saved prefix, then in the current folder if that
 * is another one, and returns the summed counts.
 */
#include "splitter/earlier_swaps.h"

#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace kv {

pc::FinishedSwaps finishEarlierSwaps(const SplitterSettings& settings) {
  pc::DosFiles& files = pc::machine().files;
  const std::string_view prefixFolder = pc::splitLastComponent(settings.prefix).folderPart;
  pc::FinishedSwaps done = pc::finishEndedSwaps(files, prefixFolder);
  bool sameFolder = prefixFolder.empty();
  try {
    sameFolder = sameFolder || files.sameFolder(prefixFolder, "");
  } catch (const pc::RunTimeError&) {
    // A prefix that names no folder holds no record.
  }
  // An empty folder part already means the current folder, so a second pass there is left out.
  if (!sameFolder) {
    const pc::FinishedSwaps here = pc::finishEndedSwaps(files, "");
    done.swaps += here.swaps;
    done.renamed += here.renamed;
    done.deleted += here.deleted;
  }
  return done;
}

}  // namespace kv
