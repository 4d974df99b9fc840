// Swap records read from the disk: a record is taken only whole, with every path inside its
// folder's tree, every rename from a hidden part file to a file that is not hidden; what is
// taken writes back to the same text, and a record written is read back as it was.
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "platform/dos_path.h"
#include "platform/swap_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const std::optional<pc::SwapRecord> record = pc::parseSwapRecord(text);
  if (!record) return 0;
  const auto last = [](const std::string& path) {
    return std::string_view(path).substr(path.rfind('/') + 1);
  };
  for (const std::string& path : record->deletions) {
    fuzz::check(pc::isRecordPath(path), "a deletion outside the folder's tree");
    fuzz::check(!pc::isScratchName(last(path)), "a deletion of a hidden file");
  }
  for (const auto& [hidden, target] : record->renames) {
    fuzz::check(pc::isRecordPath(hidden) && pc::isRecordPath(target), "a rename outside");
    fuzz::check(last(hidden).starts_with(".kv-part-"), "a rename from no part file");
    fuzz::check(!pc::isScratchName(last(target)), "a rename onto a hidden file");
  }
  const std::string written = pc::swapRecordText(*record);
  fuzz::check(pc::parseSwapRecord(written) == record, "a record written reads back otherwise");
  return 0;
}
