/*
 * Turns a swap record into text and back. swapRecordText() joins the fields with tabs and line
 * feeds and does not check the paths, so a record reads back only if its paths meet the tests of
 * parseSwapRecord(), which gives up at the first line that fails one.
 */
#include "platform/swap_record.h"

#include "platform/dos_path.h"

namespace pc {

namespace {

constexpr std::string_view firstLine = "kv-swap 1";
constexpr std::string_view lastLine = "end";

std::string_view lastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The fields of a line between tabs.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> parts;
  for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
    parts.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  // What follows the last tab is a field even when empty: "delete" with a tab and nothing after it
  // gives two fields, an empty line gives one.
  parts.push_back(line);
  return parts;
}

}  // namespace

bool isRecordPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (const char c : path)
    if (c == '\0' || c == '\t' || c == '\n') return false;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    // Without a further slash the count is npos - start, which substr cuts to the rest of the
    // path. "a//b" gives an empty part at position 2 and "a/" one at its end, so both are refused.
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string swapRecordText(const SwapRecord& record) {
  std::string text = std::string(firstLine) + "\n";
  for (const std::string& path : record.deletions) text += "delete\t" + path + "\n";
  for (const auto& [hidden, target] : record.renames)
    text += "rename\t" + hidden + "\t" + target + "\n";
  return text + std::string(lastLine) + "\n";
}

std::optional<SwapRecord> parseSwapRecord(std::string_view text) {
  const auto isUserFile = [](std::string_view path) {
    return isRecordPath(path) && !isScratchName(lastComponent(path));
  };
  SwapRecord record;
  bool started = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!started) {
      if (line != firstLine) return std::nullopt;
      started = true;
      continue;
    }
    if (line == lastLine) {
      // Nothing may follow the end line. Text that runs out before an end line leaves the loop and
      // is refused too.
      if (!text.empty()) return std::nullopt;
      return record;
    }
    const std::vector<std::string_view> parts = fields(line);
    if (parts.size() == 2 && parts[0] == "delete" && isUserFile(parts[1])) {
      record.deletions.emplace_back(parts[1]);
    } else if (parts.size() == 3 && parts[0] == "rename" && isRecordPath(parts[1]) &&
               lastComponent(parts[1]).starts_with(partPrefix) && isUserFile(parts[2])) {
      record.renames.emplace_back(parts[1], parts[2]);
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace pc
