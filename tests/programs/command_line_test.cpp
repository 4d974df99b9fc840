// Reading the command line: options, their values, usage errors and the DOS command tail.
#include "programs/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

namespace {

// A program with one option that takes a value; it leaves a mark in the tail to be seen.
constexpr std::array<kv::OptionDefinition, 1> tagOption{{
    {"--tag", "TEXT", "mark the run",
     [](kv::ProgramOptions& options, std::string_view value) {
       // Writing into the tail shows the order of handling: "--tag red z" gives "<red> z", the
       // mark first and then the argument with its blank.
       options.commandTail.append("<").append(value).append(">");
     }},
}};
// The last text is the program's own part of the status list, which the help puts before "70
// internal error.".
constexpr kv::ProgramDescription program{"demo", "A demo.", tagOption, "3 refused"};

// Where error is set, the other expected values are not compared.
struct ParseCase {
  std::vector<std::string_view> arguments;
  bool help, version;
  std::string tail;
  std::string error;  // "" for none
};

TEST(CommandLine, ReadsOptionsValuesAndTheDosTail) {
  // An argument that is no option goes into the tail behind one blank and keeps its own blanks, so
  // "a " and "b" give " a  b". A lone "--" is dropped and turns what follows into arguments.
  // Parsing reports the first mistake it meets: "--bogus --help" is an error although help was
  // asked for.
  const ParseCase cases[] = {
      {{}, false, false, "", ""},
      {{"x"}, false, false, " x", ""},
      {{"a ", "b"}, false, false, " a  b", ""},
      {{"--help"}, true, false, "", ""},
      {{"x", "--version"}, false, true, " x", ""},
      {{"-h", "-"}, false, false, " -h -", ""},  // one dash is not an option
      {{"--", "--help", "y"}, false, false, " --help y", ""},
      {{"--tag", "red", "z"}, false, false, "<red> z", ""},
      {{"--tag=--help"}, false, false, "<--help>", ""},
      {{"--tag"}, false, false, "", "option --tag needs TEXT"},
      {{"--help=1"}, false, false, "", "option --help takes no value"},
      {{"--bogus", "--help"}, false, false, "", "unknown option --bogus (see --help)"},
      {{"--HELP"}, false, false, "", "unknown option --HELP (see --help)"},
  };
  for (const ParseCase& c : cases) {
    const kv::ParsedCommandLine parsed = kv::parseCommandLine(program, c.arguments);
    std::string shown;
    // The brackets make blanks and the borders between arguments visible in a failure report.
    for (std::string_view argument : c.arguments) shown.append("[").append(argument).append("]");
    SCOPED_TRACE(shown);
    EXPECT_EQ(parsed.usageError.value_or(""), c.error);
    if (!c.error.empty()) continue;
    EXPECT_EQ(parsed.options.help, c.help);
    EXPECT_EQ(parsed.options.version, c.version);
    EXPECT_EQ(parsed.options.commandTail, c.tail);
  }
}

TEST(CommandLine, DirectoryOptionsCollectTheirFoldersInOrder) {
  struct FolderCase {
    std::vector<std::string_view> arguments;
    std::vector<std::string> folders;
    std::string tail;
    std::string error;
  };
  // The value may be the next argument, follow -C directly, or follow the first "=" of the long
  // form, so "--directory=d=e" names the folder "d=e". Repeated options add to the list and leave
  // no trace in the tail.
  const FolderCase cases[] = {
      {{"-C", "a", "x"}, {"a"}, " x", ""},
      {{"-Ca", "--directory", "b c", "--directory=d=e"}, {"a", "b c", "d=e"}, "", ""},
      {{"-C", "-C"}, {"-C"}, "", ""},  // the value is taken as it is
      {{"--", "-C", "a"}, {}, " -C a", ""},
      {{"-c", "a"}, {}, " -c a", ""},  // only the capital C is the option
      {{"x", "-C"}, {}, "", "option -C needs DIR"},
      {{"--directory"}, {}, "", "option --directory needs DIR"},
  };
  for (const FolderCase& c : cases) {
    const kv::ParsedCommandLine parsed = kv::parseCommandLine(program, c.arguments);
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : c.arguments[0]);
    EXPECT_EQ(parsed.usageError.value_or(""), c.error);
    // After a usage error the folders are not compared, so a case with an error leaves them empty
    // whatever was collected before it.
    if (!c.error.empty()) continue;
    EXPECT_EQ(parsed.options.folders, c.folders);
    EXPECT_EQ(parsed.options.commandTail, c.tail);
  }
}

TEST(CommandLine, HelpListsEveryOptionAndTheProgramsStatuses) {
  const std::string help = kv::usageText(program);
  EXPECT_TRUE(help.starts_with("Usage: demo [OPTION]... [ARGUMENT]...\nA demo.\n"));
  for (const char* line : {"  --help ", "  --version ", "  -C, --directory DIR ", "  --tag TEXT ",
                           "mark the run", "3 refused, 70 internal error."}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  EXPECT_TRUE(help.ends_with("70 internal error.")) << "the writer adds the last line end";
  // Walks the text line by line. The last line has no line end, so find gives npos and min turns
  // that into the text's size; start then becomes size + 1 and the loop stops.
  for (std::size_t start = 0, end; start <= help.size(); start = end + 1) {
    end = std::min(help.find('\n', start), help.size());
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  }
  // regex_match has to cover the whole text, so a line end or any other addition would fail here.
  EXPECT_TRUE(std::regex_match(kv::versionText(program),
                               std::regex("demo \\(korvane\\) [0-9]+\\.[0-9]+\\.[0-9]+")))
      << kv::versionText(program);
}

}  // namespace
