// Text files read in large blocks: the reverse reader gives the forward reader's lines in
// reverse order, and the search for marked lines those of them that begin with the mark, in
// order; lines longer than the kept bytes come cut to their first kept bytes and their last
// three, whatever the block size. The first bytes of the input choose the block size, the kept
// bytes and the mark, so that block and line edges fall everywhere; the count of lines of at
// least a length, from the reader's scan for the marked lines, agrees with them. The searches'
// ranges are a block each, so an input of many blocks is searched by helper threads too.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/machine.h"
#include "tests/support/forward_cut_lines.h"

namespace {

using Lines = CutLines;

Lines forwardLines(pc::LineCut cut) {
  auto input = pc::machine().files.openInput("TEXT.DIR");
  return forwardCutLines(*input, cut);
}

Lines backwardLines(pc::ReverseTextInput& input) {
  Lines lines;
  pc::ReverseTextInput::Line line;
  while (input.previousLine(line)) lines.emplace_back(line.text, line.cut);
  fuzz::check(!input.previousLine(line), "a line came after the first");
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  fuzz::setUp();
  const std::size_t block = data[0] % 64 + 1;
  // A mark of one byte, of two, or the chain mark, whose seven bytes lie across a range edge
  // wherever a small block size puts one.
  const std::string marks[] = {"\\F", std::string(1, static_cast<char>(data[3])), "\\FMS CH"};
  const std::string& mark = marks[data[2] % 3];
  const pc::LineCut cut{std::max<std::size_t>(data[1] % 32 + 3, mark.size() + 1), 3};
  fuzz::writeFile("TEXT.DIR", fuzz::asText(data + 4, size - 4));
  const Lines forward = forwardLines(cut);
  Lines marked;
  pc::machine().files.forEachLineBeginningWith(
      "TEXT.DIR", mark, cut,
      [&marked](const pc::CutLine& line) { marked.emplace_back(line.text, line.cut); }, block);
  Lines expectedMarked;
  // A cut line's text begins with the mark whenever the whole line does (the kept bytes are
  // more than the mark).
  std::copy_if(forward.begin(), forward.end(), std::back_inserter(expectedMarked),
               [&mark](const auto& line) { return line.first.starts_with(mark); });
  fuzz::check(marked == expectedMarked, "the marked lines differ");
  const Lines expected(forward.rbegin(), forward.rend());
  auto byName = pc::machine().files.openReverseInput("TEXT.DIR", cut, block);
  // Lines of at least a length, counted from the line ends alone: a cut line is longer than its
  // kept bytes.
  const std::size_t length = data[1] % cut.keptBytes + 1;
  const auto counted = static_cast<std::uint64_t>(std::count_if(
      forward.begin(), forward.end(),
      [length](const auto& line) { return line.second || line.first.size() >= length; }));
  Lines scanned;
  const std::uint64_t scanCount = byName->forEachLineBeginningWithCounting(
      mark, [&scanned](const pc::CutLine& line) { scanned.emplace_back(line.text, line.cut); },
      length);
  fuzz::check(scanned == expectedMarked, "the marked lines of the counting scan differ");
  fuzz::check(scanCount == counted, "the count of long lines differs");
  fuzz::check(backwardLines(*byName) == expected, "the lines from the end differ");
  return 0;
}
