#pragma once
// FMS directory files: the kinds of master line, the split record a carried line becomes, the
// chain line that names the next master directory, sub-file names and header lines. The splitter,
// the reader and the merger all take the directory line format from here.

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

inline constexpr int splitTextWidth = 79;
inline constexpr int splitCodeWidth = 3;
inline constexpr int splitRecordLength = splitTextWidth + splitCodeWidth;  // 82
inline constexpr std::size_t carriedLineLength = 75;  // shorter master lines are not carried

inline constexpr std::string_view chainMark = "\\FMS CH";
inline constexpr std::string_view attachedCode = "  .";
inline constexpr std::string_view privateCode = "***";
inline constexpr std::string_view privateCarriedAs = "PRV";

// A master line sorted by length and by its last three characters.
enum class LineKind { shortLine, entry, attached };

struct MasterLineClass {
  LineKind kind;
  bool chainLine;  // begins with the chain mark; independent of the kind
  // The next master directory a chain line names; none for other lines and for a chain line
  // without a full stop (or with nothing after the name's start).
  std::optional<std::string> nextMaster;
};

// The normalised form of a carried line: 79 characters of text and a 3-character code.
struct SplitRecord {
  std::array<char, splitRecordLength> bytes;

  std::string_view text() const { return {bytes.data(), splitTextWidth}; }
  std::string_view code() const { return {bytes.data() + splitTextWidth, splitCodeWidth}; }
  std::string_view record() const { return {bytes.data(), bytes.size()}; }
  bool isAttached() const { return code() == attachedCode; }
};

MasterLineClass classifyMasterLine(std::string_view line);
// The name a chain line gives, or none (not a chain line, no full stop, empty name).
std::optional<std::string> chainName(std::string_view line);

// Columns of an entry line (0-based) that its record's text blanks.
inline constexpr std::size_t entrySeparatorColumn = 22;
inline constexpr std::size_t entryGapStart = 31, entryGapWidth = 2;

// The last three characters of a line (the whole line when shorter): an entry's category code,
// or the attached code.
inline std::string_view lastThree(std::string_view line) {
  return line.size() >= splitCodeWidth ? line.substr(line.size() - splitCodeWidth) : line;
}

// For an entry or attached line (75 characters or more).
SplitRecord makeSplitRecord(std::string_view line);
// The record's parts one by one, for the split engine's per-line path, which writes the text
// straight into the sub-file's lines: the splitTextWidth characters of text written at `out`,
// and the code (the attached code for an attached line).
void fillPaddedSplitText(std::string_view line, char* out);  // an attached or short line's
inline void fillSplitText(std::string_view line, char* out) {
  if (line.size() < splitTextWidth || lastThree(line) == attachedCode) {
    fillPaddedSplitText(line, out);
    return;
  }
  // Every column is there in full (the usual 82-character entry): the text is columns 1-79
  // with the separator and the gap blanked.
  std::memcpy(out, line.data(), splitTextWidth);
  out[entrySeparatorColumn] = ' ';
  std::memset(out + entryGapStart, ' ', entryGapWidth);
}
inline std::string_view splitCode(std::string_view line) {
  const std::string_view code = lastThree(line);
  return code == privateCode ? privateCarriedAs : code;
}

std::string subFileName(std::string_view prefix, std::string_view code, std::string_view extension);
std::string fitHeaderLine(std::string_view line);

}  // namespace kv
