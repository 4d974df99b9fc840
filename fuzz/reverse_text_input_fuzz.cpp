// Text files read from the end: the reverse reader gives the forward reader's lines in reverse
// order, those longer than the kept bytes cut to their first kept bytes and their last three,
// whatever the block size, opened by name or taken from a forward reading at its end. The first
// two bytes of the input choose the block size and the kept bytes, so that block and line edges
// fall everywhere.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/machine.h"

namespace {

using Lines = std::vector<std::pair<std::string, bool>>;

Lines forwardLinesReversed(pc::LineCut cut) {
  auto input = pc::machine().files.openInput("TEXT.DIR");
  Lines lines;
  std::string_view line;
  while (input->nextLine(line)) {
    if (line.size() <= cut.keptBytes) {
      lines.emplace_back(line, false);
    } else {
      lines.emplace_back(std::string(line.substr(0, cut.keptBytes)) +
                             std::string(line.substr(line.size() - cut.tailBytes)),
                         true);
    }
  }
  std::reverse(lines.begin(), lines.end());
  return lines;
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
  if (size < 2) return 0;
  fuzz::setUp();
  const std::size_t block = data[0] % 64 + 1;
  const pc::LineCut cut{static_cast<std::size_t>(data[1] % 32 + 3), 3};
  fuzz::writeFile("TEXT.DIR", fuzz::asText(data + 2, size - 2));
  const Lines expected = forwardLinesReversed(cut);
  auto byName = pc::machine().files.openReverseInput("TEXT.DIR", cut, block);
  fuzz::check(backwardLines(*byName) == expected, "the lines from the end differ");
  auto forward = pc::machine().files.openInput("TEXT.DIR");
  std::string_view line;
  while (forward->nextLine(line)) {
  }
  auto again = forward->readBackwards(cut);
  fuzz::check(backwardLines(*again) == expected, "the lines read again from the end differ");
  return 0;
}
