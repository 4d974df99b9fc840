// Master lines and split records: the kind follows from the length and the last three
// characters; a chain line is one that starts with the chain mark, and only a chain line names
// a next master. An attached line's record is its text blank-padded and the attached code; an
// entry's record has the separator and the gap blank, the line's own columns 1-79 elsewhere
// when the line has them all, and the line's code ("***" carried as "PRV"). A header line is
// fitted to exactly 79 characters.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "splitter/fms_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line = fuzz::asText(data, size);
  const kv::MasterLineClass sort = kv::classifyMasterLine(line);
  fuzz::check(sort.chainLine == line.starts_with(kv::chainMark), "chain mark misread");
  fuzz::check(sort.chainLine || !sort.nextMaster, "a next master from a line without the mark");
  fuzz::check(sort.nextMaster == kv::chainName(line), "two readings of the chain name");
  if (line.size() < kv::carriedLineLength) {
    fuzz::check(sort.kind == kv::LineKind::shortLine, "a short line carried");
    return 0;
  }
  const std::string_view code = line.substr(line.size() - 3);
  fuzz::check((sort.kind == kv::LineKind::attached) == (code == kv::attachedCode),
              "attached lines misread");
  fuzz::check(sort.kind != kv::LineKind::shortLine, "a long line not carried");

  const kv::SplitRecord record = kv::makeSplitRecord(line);
  const std::string_view text = record.text();
  fuzz::check(record.isAttached() == (sort.kind == kv::LineKind::attached),
              "the record's code disagrees with the kind");
  const std::string fitted = kv::fitHeaderLine(line);
  fuzz::check(fitted.size() == kv::splitTextWidth && line.starts_with(fitted.substr(0, 75)),
              "a header line fitted wrongly");
  if (record.isAttached()) {
    const std::string_view body = line.substr(0, line.size() - 3);
    const std::size_t kept = std::min<std::size_t>(body.size(), kv::splitTextWidth);
    fuzz::check(text.substr(0, kept) == body.substr(0, kept) &&
                    text.find_first_not_of(' ', kept) == std::string_view::npos,
                "an attached line's text is not its own");
    return 0;
  }
  fuzz::check(text[22] == ' ' && text.substr(31, 2) == "  ", "separator or gap not blank");
  fuzz::check(record.code() == (code == kv::privateCode ? kv::privateCarriedAs : code),
              "an entry's code is not its line's");
  if (line.size() >= kv::splitTextWidth) {
    for (std::size_t i = 0; i < kv::splitTextWidth; ++i) {
      if (i == 22 || i == 31 || i == 32) continue;
      fuzz::check(text[i] == line[i], "an entry's text differs from its line's columns");
    }
  }
  return 0;
}
