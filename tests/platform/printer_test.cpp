/*
 * Checks that pc::Printer passes files on byte for byte to a file, to a command, or to the lp or
 * lpr found on the path. The target comes from setTarget, else from KORVANE_PRINTER, else from the
 * search of PATH. The tests print to files in the fixture's folder or to small programs there and
 * compare the result. Failures of the printer or its sources must stay silent.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "dos_test_folder.h"
#include "platform/dos_files.h"

namespace {

// Keeps the printer's settings of the environment as they were.
class PrinterTest : public DosTestFolder {
 protected:
  void SetUp() override {
    for (const char* name : {"KORVANE_PRINTER", "PATH"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so TearDown can unset it
      // again instead of leaving it empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    unsetenv("KORVANE_PRINTER");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // The script needs the execute bits, which chmod sets, to be started as a program.
  static void putProgram(const std::string& path, const std::string& script) {
    put(path, "#!/bin/sh\n" + script + "\n");
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }

  // Must stay declared before the printer, which is built from it.
  pc::DosFiles files;
  pc::Printer printer{files};

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// 261 bytes: the 256 byte values in order, then two line ends around a form feed. A changed line
// end, a stop at NUL or at 0x1A would show.
const std::string everyByte = [] {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "\r\n\x0c\r\n";
}();

TEST_F(PrinterTest, AFileOrDeviceTargetGetsTheBytesAppendedUnchanged) {
  put("Listing.Dir", everyByte);
  put("prn.out", "before|");
  printer.setTarget(root() + "/prn.out");
  printer.copyFiles({"LISTING.DIR"});
  printer.copyFiles({"listing.dir"});
  EXPECT_EQ(contents("prn.out"), "before|" + everyByte + everyByte);
  // An empty target gives way to the environment, which is set here only after the printer was
  // built.
  printer.setTarget("");
  setenv("KORVANE_PRINTER", (root() + "/setting.out").c_str(), 1);
  printer.copyFiles({"LISTING.DIR"});
  EXPECT_EQ(contents("setting.out"), everyByte);
}

TEST_F(PrinterTest, ACommandGetsTheBytesOnItsInputWithoutAShell) {
  put("SRC.TXT", everyByte);
  put("x;touch PWNED", "quiet\r\n");
  // The leading bar marks a command. The $HOME and the semicolon would be expanded or split by a
  // shell, but here they end up in the file name that tee gets.
  printer.setTarget("|tee " + root() + "/piped$HOME;touch");
  printer.copyFiles({"src.txt"});
  EXPECT_EQ(contents("piped$HOME;touch"), everyByte);  // the command line is taken literally
  // The source's name holds shell characters as well, and they must not be run either.
  printer.copyFiles({"x;touch PWNED"});
  EXPECT_EQ(contents("piped$HOME;touch"), "quiet\r\n");  // tee starts the file anew each time
  EXPECT_FALSE(present("PWNED"));
  EXPECT_FALSE(present("touch"));
}

TEST_F(PrinterTest, SeveralFilesAreOneJobAndAMissingOneIsLeftOut) {
  put("A.TXT", everyByte);
  put("FF.FIL", "\f\r\n");
  put("prn.out", "before|");
  // The command shows that the files share one run, and the file target that they are appended in
  // the order given.
  for (const std::string& target : {"|tee " + root() + "/piped", root() + "/prn.out"}) {
    printer.setTarget(target);
    printer.copyFiles({"A.TXT", "MISSING.TXT", "FF.FIL"});
  }
  // tee starts its file anew on each run: one run got all of it.
  EXPECT_EQ(contents("piped"), everyByte + "\f\r\n");
  EXPECT_EQ(contents("prn.out"), "before|" + everyByte + "\f\r\n");
}

TEST_F(PrinterTest, APrinterThatStopsReadingOrCannotStartGivesNoError) {
  // 8 MiB is far more than a pipe holds, so the writer is still busy when true exits without
  // reading.
  put("BIG.TXT", std::string(8 << 20, 'p'));
  printer.setTarget("|true");
  printer.copyFiles({"BIG.TXT"});  // the closed pipe does not end this process
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  // SIGPIPE must not stay blocked in this thread once the copy is done.
  EXPECT_FALSE(sigismember(&blocked, SIGPIPE));
  printer.setTarget("|" + root() + "/no-such-program");
  printer.copyFiles({"BIG.TXT"});
  printer.setTarget(root() + "/no-such-folder/prn.out");
  printer.copyFiles({"BIG.TXT"});
  // Neither failed target may leave a file behind.
  EXPECT_EQ(listing(), std::vector<std::string>{"BIG.TXT"});
}

TEST_F(PrinterTest, AMissingSourcePrintsNothing) {
  printer.setTarget(root() + "/prn.out");
  printer.copyFiles({"MISSING.DIR"});
  printer.copyFiles({"NOWHERE\\MISSING.DIR"});
  printer.copyFiles({"Q:\\MISSING.DIR"});
  // A missing file, a missing folder and an unmapped drive end alike: the target is not even
  // created.
  EXPECT_FALSE(present("prn.out"));
}

TEST_F(PrinterTest, UnsetTheFirstOfLpAndLprOnThePathPrints) {
  makeFolder("bin");
  put("SRC.TXT", everyByte);
  // The script saves its input beside itself under its own name plus .out, which shows which
  // program ran. It names cat by its full path because PATH is replaced below.
  putProgram("bin/lpr", "exec /bin/cat > \"$0.out\"");
  setenv("PATH", (root() + "/nothing-here:" + root() + "/bin").c_str(), 1);
  // The first folder on PATH does not exist and must be passed over.
  printer.copyFiles({"SRC.TXT"});
  EXPECT_EQ(contents("bin/lpr.out"), everyByte);
  // Once lp lies beside lpr it is preferred, and the same printer finds it without being told.
  putProgram("bin/lp", "exec /bin/cat > \"$0.out\"");
  printer.copyFiles({"SRC.TXT"});
  EXPECT_EQ(contents("bin/lp.out"), everyByte);
  setenv("PATH", (root() + "/nothing-here").c_str(), 1);
  printer.copyFiles({"SRC.TXT"});  // no printer at all: dropped without a word
}

}  // namespace
