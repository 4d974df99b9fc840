// Help files: any bytes load into at most nine pages of at most twenty lines, every line one to
// 72 characters and never a comment line's apostrophe first, and a window that fits the screen.
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "lib/help/help.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  fuzz::writeFile("FUZZ.HLP", fuzz::asText(data, size));
  kv::loadHelp("FUZZ.HLP");
  const kv::HelpText& h = kv::helpText();
  fuzz::check(h.pageCount >= 1 && h.pageCount <= kv::HelpPages, "page count out of range");
  fuzz::check(h.maxWidth >= 1 && h.maxWidth <= kv::HelpLineWidth, "width out of range");
  for (int page = 1; page <= h.pageCount; ++page) {
    fuzz::check(h.lineCount[page] >= 0 && h.lineCount[page] <= kv::HelpPageLines,
                "line count out of range");
    for (int line = 1; line <= h.lineCount[page]; ++line) {
      const std::string& text = h.lines[page][line];
      fuzz::check(!text.empty() && text.size() <= kv::HelpLineWidth, "line length out of range");
      fuzz::check(static_cast<int>(text.size()) <= h.maxWidth, "a line wider than the window");
      fuzz::check(text[0] != '\'', "a comment line shown");
    }
  }
  fuzz::check(h.helpTop >= 1 && h.helpTop + h.helpHeight - 1 <= 25, "window rows off screen");
  fuzz::check(h.helpLeft >= 0 && h.helpLeft + h.helpWidth <= 80, "window columns off screen");
  return 0;
}
