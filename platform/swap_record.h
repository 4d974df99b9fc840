#pragma once
// The record of a swap: the deletions and renames that put a new set of files in place, written
// whole and synced before the first of them, so that whoever finds it after a stop can finish
// them. Lines end with LF; paths are relative to the record's folder and lead into it or below:
//
//   kv-swap 1
//   delete<TAB><path>
//   rename<TAB><hidden file><TAB><target>
//   end
//
// The file comes from the disk, so a record is taken only when it is whole and every path stays
// in its folder's tree (no root, no "." or ".." component, no empty one), every rename starts at
// a hidden part file (platform/scratch_names.h) and no step touches another hidden file.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

struct SwapRecord {
  std::vector<std::string> deletions;
  std::vector<std::pair<std::string, std::string>> renames;  // hidden file, target
  bool operator==(const SwapRecord&) const = default;
};

std::string swapRecordText(const SwapRecord& record);
std::optional<SwapRecord> parseSwapRecord(std::string_view text);
// Whether a path may stand in a record (as parseSwapRecord checks it).
bool isRecordPath(std::string_view path);

}  // namespace pc
