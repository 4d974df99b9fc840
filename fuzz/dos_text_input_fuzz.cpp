// Text files: the in-place line reader (nextLine) gives the same lines as the plain one
// (readLine), with or without byte 26 ending the input, for CR LF, LF-only and mixed line
// ends; the plain reader raises input past end (62) once the lines are through. A file that
// begins with a UTF-8 byte order mark reads, once the mark is skipped, as the file without it.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace {

std::vector<std::string> plainLines(bool stopAtByte26, bool skipMark = false) {
  auto input = pc::machine().files.openInput("TEXT.DIR", stopAtByte26);
  if (skipMark) fuzz::check(input->skipUtf8Mark(), "a byte order mark was not skipped");
  std::vector<std::string> lines;
  while (!input->atEnd()) lines.push_back(input->readLine());
  bool raised = false;
  try {
    input->readLine();
  } catch (const pc::RunTimeError& error) {
    raised = error.code == pc::err::inputPastEnd;
  }
  fuzz::check(raised, "a read past the end did not raise input past end");
  return lines;
}

std::vector<std::string> inPlaceLines(bool stopAtByte26) {
  auto input = pc::machine().files.openInput("TEXT.DIR", stopAtByte26);
  std::vector<std::string> lines;
  std::string_view line;
  while (input->nextLine(line)) lines.emplace_back(line);
  fuzz::check(input->atEnd(), "nextLine ended before the input did");
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string_view bytes = fuzz::asText(data, size);
  fuzz::writeFile("TEXT.DIR", bytes);
  for (bool stopAtByte26 : {false, true}) {
    const auto plain = plainLines(stopAtByte26);
    fuzz::check(inPlaceLines(stopAtByte26) == plain, "in-place and plain lines differ");
    std::size_t total = 0;
    for (const auto& line : plain) total += line.size();
    fuzz::check(total <= size, "lines hold more bytes than the file");
  }
  const auto plain = plainLines(false);
  fuzz::writeFile("TEXT.DIR", "\xEF\xBB\xBF" + std::string(bytes));
  fuzz::check(plainLines(false, true) == plain, "the lines after a skipped mark differ");
  return 0;
}
