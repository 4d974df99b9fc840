// The built programs started with --help, --version or an unknown option, with no terminal:
// what they print, their status, and that they leave the folder as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/scratch_folder.h"

namespace {

// The status is -1 when the program did not exit by itself, for instance when a signal ended it.
struct Started {
  int status;
  std::string out, err;
};

std::string slurp(const std::filesystem::path& path) {
  return ScratchFolder::read(path.string());
}

// The programs are built beside the test binary.
std::filesystem::path buildFolder() {
  // The link gives the binary's absolute path, which stays right when the test works in another
  // folder.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The project's version as the build configured it.
std::string projectVersion() {
  // Taken from the build's cache and not repeated here, so a new version number needs no change in
  // the test. If the entry is not found, "?" makes the comparison fail visibly.
  const std::string cache = slurp(buildFolder() / "CMakeCache.txt");
  std::smatch match;
  return std::regex_search(cache, match, std::regex("CMAKE_PROJECT_VERSION:STATIC=([0-9.]+)"))
             ? match[1].str()
             : "?";
}

class ProgramCommand : public ::testing::Test {
 protected:
  // Runs the program in the scratch folder, input from /dev/null, output to files elsewhere
  // unless `output` sends standard output elsewhere (">/dev/full", ">&-").
  Started start(const std::string& program, const std::string& arguments,
                const std::string& output = "") {
    const std::filesystem::path out = outputs / "out", err = outputs / "err";
    // Emptied before the run, because with output sent elsewhere the shell does not touch this
    // file and the text of the run before would be read again.
    ScratchFolder::write(out.string(), "");
    // The shell splits the arguments at blanks, so a string such as "-C a --search x" holds
    // several of them.
    std::string command = (buildFolder() / program).string() + " " + arguments + " </dev/null >";
    // The command already ends in ">", so the first character of output is skipped: ">&-" becomes
    // ">" and "&-", which closes standard output.
    command.append(output.empty() ? out.string() : output.substr(1)).append(" 2>").append(err);
    // system returns a wait status, which has to be unpacked before it can be compared with an
    // exit status.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  }
  bool folderEmpty() const { return std::filesystem::is_empty(folder.path); }

  // Kept outside the scratch folder, since the captured output would otherwise make folderEmpty
  // false. mkdtemp replaces the X characters in place and therefore needs a string it may change.
  std::filesystem::path outputs = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-out.XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  ScratchFolder folder;
  ~ProgramCommand() override { std::filesystem::remove_all(outputs); }
};

TEST_F(ProgramCommand, HelpAndVersionPrintAndEndWithoutATerminal) {
  for (const std::string program : {"vindar", "katul", "boltex"}) {
    SCOPED_TRACE(program);
    const Started help = start(program, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: " + program + " ")) << help.out;
    EXPECT_EQ(help.err, "");
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    // The option counts even after an ordinary argument.
    const Started version = start(program, "x --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, program + " (korvane) " + projectVersion() + "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(folderEmpty());
  }
}

TEST_F(ProgramCommand, UsageErrorsAndAMissingTerminalEndWithStatus2) {
  const Started unknown = start("boltex", "--batchh 0392");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "boltex: unknown option --batchh (see --help)\n");
  // "-x" is no option and goes into the command tail, so the program gets as far as looking for a
  // terminal and finds /dev/null.
  const Started noTerminal = start("katul", "-x");
  EXPECT_EQ(noTerminal.status, 2);
  EXPECT_EQ(noTerminal.err, "katul: standard input and output must be a terminal\n");
  EXPECT_TRUE(folderEmpty());
}

TEST_F(ProgramCommand, DirectoryOptionRunsInThatFolderAndRefusesOneItCannotEnter) {
  const std::filesystem::path catalog = folder.path / "a" / "b";
  std::filesystem::create_directories(catalog);
  // KV_SOURCE_DIR has to be set in the environment of the test, as its value is made into a path
  // without a check.
  std::filesystem::copy(std::filesystem::path(std::getenv("KV_SOURCE_DIR")) / "demo" / "katul",
                        catalog);
  // The second folder is looked up from the first, so the run works in a/b. The absolute path in
  // the next run must lead to the same output.
  const Started found = start("katul", "-C a --directory=b --search chess");
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_TRUE(found.out.starts_with("RBBSUTL.DIR:2:KTPLLRPI.ARC")) << found.out;
  EXPECT_EQ(start("katul", "-C" + catalog.string() + " --search chess").out, found.out);

  // A plain file exists but cannot be entered, which gives another message than a missing name.
  ScratchFolder::write("plain", "");
  struct Refused {
    std::string program, arguments, error;
  };
  const Refused refused[] = {
      {"vindar", "-C missing --batch",
       "vindar: cannot work in missing: No such file or directory\n"},
      {"boltex", "-C a -C plain --batch 0692",
       "boltex: cannot work in plain: No such file or directory\n"},  // plain is not in a
      {"katul", "--directory plain --search x", "katul: cannot work in plain: Not a directory\n"},
  };
  for (const Refused& r : refused) {
    const Started run = start(r.program, r.arguments);
    EXPECT_EQ(run.status, 2) << r.arguments;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, r.error);
  }
  EXPECT_EQ(start("vindar", "-C missing --help").status, 0) << "--help looks at no folder";
}

TEST_F(ProgramCommand, OutputThatCannotBeWrittenIsAWriteErrorAtTheEnd) {
  const std::filesystem::path demo = std::filesystem::path(std::getenv("KV_SOURCE_DIR")) / "demo";
  // The splitter refuses a board whose FILES= is too low after its JSON report's closing line.
  std::filesystem::create_directories("refused/c");
  std::filesystem::copy_file(demo / "vindar" / "MASTER.DIR", "refused/MASTER.DIR");
  // FILES=12 is below the 15 the splitter asks for. This folder becomes drive C for the last case.
  ScratchFolder::write("refused/c/config.sys", "FILES=12\r\n");
  struct Case {
    std::string program, arguments;
    int status;
    std::string before;     // what standard error holds before the writer's line
    std::string made = "";  // a file the run makes all the same
    bool lowFiles = false;  // on a board whose FILES= is too low
  };
  // A failed write turns status 0 into 1, but a status that already tells of a failure stays: 2
  // for the file katul could not find, 3 for the refusal. Earlier messages stay in front of the
  // write error.
  const Case cases[] = {
      {"vindar", "-C vindar --batch", 1, "", "vindar/RBBSUTL.DIR"},
      {"boltex", "-C boltex --batch 0692", 1, "", "boltex/NEW.DIR"},
      {"katul", "-C katul --search e", 2, "katul: RBBSPRV.DIR: file not found\n"},  // grep's 2
      {"vindar", "--version", 1, ""},
      {"katul", "--help", 1, ""},
      {"vindar", "-C refused --batch --json", 3,  // the refusal's status stays
       "vindar: not enough files allocated, FILES= must be at least 15\n", "", true},
  };
  // /dev/full accepts the open and fails the write, while a closed standard output fails because
  // there is no descriptor at all.
  const std::pair<std::string, std::string> redirections[] = {
      {">/dev/full", "write error: No space left on device"},
      {">&-", "write error: Bad file descriptor"},
  };
  for (const auto& [output, failure] : redirections) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.program + " " + c.arguments + " " + output);
      for (const char* program : {"vindar", "boltex", "katul"}) {
        // Fresh copies for each run, because the programs write into their folders and a file made
        // by the run before would satisfy the check for made.
        std::filesystem::remove_all(program);
        std::filesystem::copy(demo / program, program);
      }
      // The child inherits the variable from this process, so it is removed right after the run
      // and the other cases do not see the low board.
      if (c.lowFiles) setenv("KORVANE_DRIVE_C", (folder.path / "refused" / "c").c_str(), 1);
      const Started run = start(c.program, c.arguments, output);
      unsetenv("KORVANE_DRIVE_C");
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.err, c.before + c.program + ": " + failure + "\n");
      if (!c.made.empty()) {
        EXPECT_TRUE(ScratchFolder::exists(c.made)) << "the work is done all the same";
      }
    }
  }
}

}  // namespace
