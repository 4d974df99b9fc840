/*
 * Fills the run's HelpText from a help file and works out the window that fits it. loadHelp resets
 * the old pages, readPages cuts the file into pages by line count alone, and the size and position
 * are then derived from the result. It has to run before the help window is shown, which takes its
 * pages and measurements from that shared state.
 */
#include <memory>
#include <string>

#include "lib/help/help.h"
#include "lib/screen/screen.h"
#include "platform/installed_data.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr std::string_view apologyLine = "Sorry, help is not available at this time ...";

// The help file to read: the name in the current folder, else a bare name among the installed
// data files, else nothing.
std::unique_ptr<pc::TextInput> openHelpFile(std::string_view fileName) {
  auto& files = pc::machine().files;
  if (files.exists(fileName)) return files.openInput(fileName);
  if (fileName.find_first_of("/\\:") != std::string_view::npos) return nullptr;
  return pc::openInstalledData(fileName);
}

void readPages(pc::TextInput& input) {
  HelpText& h = helpText();
  while (!input.atEnd() && h.pageCount < HelpPages) {
    const int page = ++h.pageCount;
    while (!input.atEnd() && h.lineCount[page] < HelpPageLines) {
      std::string line = input.readLine();
      // Also guarantees that line[0] exists below. A lone apostrophe becomes a blank line here,
      // while longer lines starting with one are skipped without being counted.
      if (line.size() < 2) line.assign(1, ' ');
      if (line.size() > static_cast<std::size_t>(HelpLineWidth)) line.resize(HelpLineWidth);
      if (line[0] != '\'') h.lines[page][++h.lineCount[page]] = std::move(line);
      if (h.lineCount[page] > 0) {
        const int width = static_cast<int>(h.lines[page][h.lineCount[page]].size());
        if (width > h.maxWidth) h.maxWidth = width;
      }
    }
  }
}

}  // namespace

void loadHelp(std::string_view fileName) {
  HelpText& h = helpText();
  h = HelpText{};
  for (auto& page : h.lines) page.fill(" ");
  if (auto input = openHelpFile(fileName)) {
    readPages(*input);
    input->close();
  }
  // True for a file that was not found, an empty one and one with nothing but skipped lines.
  if (h.lineCount[1] == 0) {
    h.lineCount[1] = 1;
    h.lines[1][1] = apologyLine;
    h.maxWidth = static_cast<int>(apologyLine.size());
    h.pageCount = 1;
  }
  // The first page sets the height for all pages; later ones cannot be longer, as a page is filled
  // before the next begins. A full page of 20 lines gives height 22 and top row 3.
  h.helpHeight = h.lineCount[1] + 2;
  h.helpWidth = h.maxWidth + 4;
  h.helpTop = roundHalfEven((26 - h.helpHeight) / 2.0 + 1);
  h.helpLeft = roundHalfEven((80 - h.helpWidth) / 2.0 - 1);
}

}  // namespace kv
