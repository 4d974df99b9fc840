/*
 * Prints directory files to a printer whose output goes to a file in the scratch folder, then
 * compares that file byte for byte with the source plus a form feed line. Printing from the
 * browser must also leave its page and position as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/input/keys.h"
#include "reader/directory_view.h"
#include "reader/print_directory.h"
#include "reader_fixture.h"

namespace {

struct PrintTest : ReaderFixture {
  PrintTest() { machine->printer.setTarget((folder.path / "prn.out").string()); }
};

TEST_F(PrintTest, TheFileThenAFormFeedReachThePrinterAndNoFormFeedFileStays) {
  std::string bytes = directoryBytes(100);
  // The explicit length of 8 is needed because the text starts with a NUL, which would otherwise
  // end it at once.
  bytes += std::string("\x00\x1a\xff tail", 8);  // every byte goes out as it is
  ScratchFolder::write("GAMES.DIR", bytes);
  ScratchFolder::write("ff.fil", "a stale file of another run\r\n");
  kv::DirectoryView view("GAMES.DIR", mouse);
  view.act(kv::keyPgDn);
  const std::string pageBefore = screen().row(3);
  view.act("P");
  EXPECT_EQ(ScratchFolder::read("prn.out"), bytes + "\f\r\n");
  EXPECT_FALSE(ScratchFolder::exists("ff.fil"));
  EXPECT_EQ(view.position().topOffset, 21 * 81) << "printing leaves the position alone";
  EXPECT_EQ(screen().row(3), pageBefore) << "and does not redraw the page";
  EXPECT_EQ(screen().text(24, 1, 22), std::string(22, ' '));
  EXPECT_EQ(screen().attr(24, 1), 0x1E);
  view.act("P");  // a second print appends to PRN
  EXPECT_EQ(ScratchFolder::read("prn.out"), bytes + "\f\r\n" + bytes + "\f\r\n");
}

TEST_F(PrintTest, ANameCannotAddCommands) {
  // In a shell, the semicolons would end one command and start another.
  const std::string name = "A;touch PWNED;B.DIR";
  ScratchFolder::write(name, "line one\r\n");
  kv::printDirectoryFile(name);
  EXPECT_EQ(ScratchFolder::read("prn.out"), "line one\r\n\f\r\n");
  EXPECT_FALSE(ScratchFolder::exists("PWNED"));
}

}  // namespace
