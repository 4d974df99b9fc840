/*
 * Cuts master directory lines by fixed columns and builds the fixed-width records and names a
 * split needs. classifyMasterLine tells what a line is and whether it names a further master;
 * makeSplitRecord lays out the text and puts the category code behind it. The helpers clip long
 * fields and pad short ones with blanks, so a short line still fills its whole width.
 */
#include "splitter/fms_directory.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

// Columns of an entry line (0-based offsets) and of the record's entry view.
constexpr std::size_t nameWidth = 13;
constexpr std::size_t sizeStart = 13, sizeWidth = 9;
constexpr std::size_t dateStart = 23, dateWidth = 8;
constexpr std::size_t descriptionStart = 33, descriptionWidth = 46;
constexpr std::size_t chainNameStart = 8;  // column 9

// Characters [from, to) of the line, clipped to its length.
std::string_view columns(std::string_view line, std::size_t from, std::size_t to) {
  // A start past the end would make substr throw, so a short line gives an empty field here.
  if (from >= line.size()) return {};
  return line.substr(from, std::min(to, line.size()) - from);
}

void putLeft(char* field, std::size_t width, std::string_view text) {
  const std::size_t n = std::min(width, text.size());
  std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', width - n);
}

// Text too wide for the field keeps its leftmost characters; shorter text gets its blanks in
// front.
void putRight(char* field, std::size_t width, std::string_view text) {
  if (text.size() >= width) {
    std::memcpy(field, text.data(), width);
    return;
  }
  const std::size_t pad = width - text.size();
  std::memset(field, ' ', pad);
  std::memcpy(field + pad, text.data(), text.size());
}

LineKind lineKind(std::string_view line) {
  // The length is tested first, so a short line counts as shortLine even if it ends in the
  // attached code.
  if (line.size() < carriedLineLength) return LineKind::shortLine;
  return lastThree(line) == attachedCode ? LineKind::attached : LineKind::entry;
}

}  // namespace

// With the full stop at offset 12, offsets 8 to 15 are taken, which is just enough for NEXT.DIR. A
// marked line without a full stop, or one that ends before column 9, gives no name.
std::optional<std::string> chainName(std::string_view line) {
  if (!line.starts_with(chainMark)) return std::nullopt;
  const std::size_t stop = line.find('.');
  if (stop == std::string_view::npos) return std::nullopt;
  // From column 9 up to and including the third character after the full stop.
  std::string_view name = columns(line, chainNameStart, stop + 4);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

MasterLineClass classifyMasterLine(std::string_view line) {
  return {lineKind(line), line.starts_with(chainMark), chainName(line)};
}

void fillPaddedSplitText(std::string_view line, char* out) {
  // An attached line is not split into columns: everything before its code goes in as one piece.
  if (lastThree(line) == attachedCode) {
    putLeft(out, splitTextWidth, line.substr(0, line.size() - splitCodeWidth));
    return;
  }
  putLeft(out, nameWidth, columns(line, 0, nameWidth));
  putRight(out + sizeStart, sizeWidth, columns(line, sizeStart, sizeStart + sizeWidth));
  putRight(out + dateStart, dateWidth, columns(line, dateStart, dateStart + dateWidth));
  putLeft(out + descriptionStart, descriptionWidth,
          columns(line, descriptionStart, descriptionStart + descriptionWidth));
  // No field covers the columns between them, so they need blanks of their own, or what out held
  // before would remain.
  out[entrySeparatorColumn] = ' ';
  std::memset(out + entryGapStart, ' ', entryGapWidth);
}

SplitRecord makeSplitRecord(std::string_view line) {
  SplitRecord record;
  fillSplitText(line, record.bytes.data());
  // The code follows the text directly, right-aligned, so a code shorter than the field has blanks
  // before it.
  putRight(record.bytes.data() + splitTextWidth, splitCodeWidth, splitCode(line));
  return record;
}

std::string subFileName(std::string_view prefix, std::string_view code,
                        std::string_view extension) {
  std::string name;
  name.reserve(prefix.size() + code.size() + extension.size());
  name.append(prefix).append(code).append(extension);
  return name;
}

// An empty header line becomes a full width of blanks.
std::string fitHeaderLine(std::string_view line) {
  std::string fitted(line.substr(0, std::min<std::size_t>(line.size(), splitTextWidth)));
  fitted.resize(splitTextWidth, ' ');
  return fitted;
}

}  // namespace kv
