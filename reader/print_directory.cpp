#include "reader/print_directory.h"

#include <string>

#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr const char* formFeedFile = "ff.fil";
constexpr std::string_view message = "Printing - please wait";

}  // namespace

void printDirectoryFile(std::string_view fileName) {
  auto& m = pc::machine();
  printAt(24, 1, message, makeAttr(red, black));
  auto formFeed = m.files.createOutput(formFeedFile);  // replaces a stale one
  formFeed->writeLine("\f");
  formFeed->close();
  // One job, so that a print command runs once and gets the file and its form feed together.
  m.printer.copyFiles({fileName, formFeedFile});
  m.files.remove(formFeedFile);
  printAt(24, 1, std::string(message.size(), ' '), makeAttr(yellow, blue));
}

}  // namespace kv
