/*
 * Starts an interactive program through kv::runCommand and kv::runInTerminal in a forked child,
 * then checks how it ended and what reached its terminal. Most cases use runHosted, which gives
 * the child a pseudo-terminal as its standard descriptors while the parent plays the terminal: it
 * reads the output, answers the position request and collects the exit status. The case without a
 * terminal forks by hand, with /dev/null and a pipe instead.
 */
#include "programs/program_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/machine.h"
#include "platform/program_end.h"
#include "platform/terminal/terminal_modes.h"
#include "pty_pair.h"

namespace {

struct HostRun {
  // Stays -1 when the child did not exit by itself, for instance when a signal ended it; no real
  // exit status has that value.
  int status = -1;
  std::string output;  // everything the child wrote to its terminal, standard error included
};

// The interactive program as the main() files run it: the command line, then the terminal.
int runInteractive(int argc, char** argv, const kv::ProgramDescription& program,
                   const std::function<void()>& body) {
  // The terminal part is passed as a callback because the command tail it needs arrives in the
  // options that runCommand hands over.
  return kv::runCommand(argc, argv, program, [&](const kv::ProgramOptions& options) {
    return kv::runInTerminal(program.name, options.commandTail, body);
  });
}

// Settings for the child: a value, or nullopt to unset the variable.
using Environment = std::vector<std::pair<const char*, std::optional<std::string>>>;

// Runs runInteractive in a child whose standard input, output and error are the pty's slave side.
HostRun runHosted(std::vector<std::string> arguments, const std::function<void()>& body,
                  const char* noColor = nullptr, const Environment& environment = {}) {
  PtyPair pty;
  HostRun run;
  const pid_t child = fork();
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    // The colour settings of whoever runs the tests must not decide the child's video mode.
    unsetenv("KORVANE_COLOR");
    if (noColor)
      setenv("NO_COLOR", noColor, 1);
    else
      unsetenv("NO_COLOR");
    // Applied last, so an entry can replace or unset the TERM set above.
    for (const auto& [name, value] : environment) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    for (int fd : {0, 1, 2}) dup2(pty.slave, fd);
    // The pointers lead into the strings of arguments, which is not changed again while argv is in
    // use; the closing null matches what main() receives.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "katul" stays whole while
    // "/usr/bin/boltex" becomes "boltex".
    const std::string name = arguments[0].substr(arguments[0].rfind('/') + 1);
    const kv::ProgramDescription program{name, "a test", {}, ""};
    // _exit skips the exit handlers and the stdio buffers copied from the test process by fork.
    _exit(runInteractive(static_cast<int>(arguments.size()), argv.data(), program, body));
  }
  // While the parent holds a slave descriptor the master never reports the end, and readToEnd
  // would run into its time limit.
  pty.closeSlave();
  // Answer the exit drain's position request so the child does not wait for its timeout.
  run.output = pty.readUntil("\x1b[6n");
  pty.type("\x1b[1;1R");
  run.output += pty.readToEnd();
  int status = 0;
  // Waiting comes after reading: a child with more output than the pty buffers would block in
  // write and never end.
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ProgramHost, TheBodysEndStatusIsTheExitStatusAndTheTerminalIsPutBack) {
  const HostRun ended = runHosted({"katul"}, [] { throw pc::ProgramEnd{5}; });
  EXPECT_EQ(ended.status, 5);
  // The undo string is built here for the terminal type the child was given, and has to appear in
  // the output in one piece.
  EXPECT_NE(ended.output.find(pc::terminalModes(true, pc::loadTerminfo("xterm-256color")).undo),
            std::string::npos);
  EXPECT_EQ(runHosted({"katul"}, [] {}).status, 0);
}

TEST(ProgramHost, AnEscapingExceptionIsReportedOnTheRestoredScreenWithStatus70) {
  const HostRun failed =
      runHosted({"/usr/bin/boltex"}, [] { throw std::runtime_error("disk on fire"); });
  EXPECT_EQ(failed.status, 70);
  // This sequence leaves the alternate screen; a message written before it would disappear with
  // that screen. If it is missing, find gives npos, the largest value, and EXPECT_LT fails too.
  const std::size_t restored = failed.output.find("\x1b[?1049l");
  const std::size_t message = failed.output.find("boltex: internal error: disk on fire");
  ASSERT_NE(message, std::string::npos) << failed.output;
  EXPECT_LT(restored, message);
}

TEST(ProgramHost, TheMachineGetsTheDosCommandTailAndTheVideoModeOfTheTerminal) {
  const auto report = [] {
    const pc::Machine& machine = pc::machine();
    // The exit status carries the whole result: the video mode, plus 100 for the expected tail or
    // 200 for an empty one. Colour mode 3 with "a " and "b" gives 103, and 207 still fits in the
    // eight bits of a status.
    int status = machine.video.videoMode();
    // Each argument is preceded by one space, so "a " and "b" become " a  b" with two spaces in
    // the middle.
    if (machine.commandLine == " a  b") status += 100;
    if (machine.commandLine.empty()) status += 200;
    throw pc::ProgramEnd{status};
  };
  EXPECT_EQ(runHosted({"vindar", "a ", "b"}, report).status, 103);
  EXPECT_EQ(runHosted({"vindar"}, report).status, 203);
  EXPECT_EQ(runHosted({"vindar"}, report, "1").status, 207) << "NO_COLOR: the monochrome mode 7";
}

TEST(ProgramHost, RefusesToRunWithoutATerminal) {
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, 0);
    dup2(nothing, 1);
    dup2(errors[1], 2);
    char name[] = "katul";
    char* argv[] = {name, nullptr};
    // If the body ran, abort would end the child by a signal and WIFEXITED below would fail.
    _exit(runInteractive(1, argv, {"katul", "a test", {}, ""}, [] { std::abort(); }));
  }
  // With the write end closed here, read returns 0 instead of blocking when the child ends without
  // a message.
  close(errors[1]);
  // The zeroed buffer and the read of one byte less keep the text null-terminated.
  char text[256] = {};
  const ssize_t count = read(errors[0], text, sizeof text - 1);
  close(errors[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_GT(count, 0);
  EXPECT_NE(std::string(text).find("katul: standard input and output must be a terminal"),
            std::string::npos);
}

TEST(ProgramHost, WithoutAUsableTerminalTypeAnInteractiveStartEndsWithStatusTwoAndDrawsNothing) {
  // The last entry holds no value, which makes runHosted unset TERM.
  for (const std::optional<std::string>& term :
       {std::optional<std::string>("dumb"), std::optional<std::string>(""),
        std::optional<std::string>()}) {
    bool ran = false;
    const HostRun run = runHosted({"katul"}, [&] { ran = true; }, nullptr, {{"TERM", term}});
    EXPECT_EQ(run.status, 2) << term.value_or("(unset)");
    EXPECT_NE(run.output.find("katul: TERM is unset or dumb"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\x1b["), std::string::npos) << "drew: " << run.output;
    EXPECT_FALSE(ran);
  }
}

TEST(ProgramHost, TheScreenIsWrittenInTheLocalesCharacterSet) {
  const auto drawFrame = [] {
    // Three line-drawing codes and an accented letter of code page 437. The letter has no place in
    // the 7-bit line-drawing set, so the second case expects a plain e.
    pc::machine().console.write("\xC9\xCD\xBB\x82");
    pc::machine().present();
  };
  struct Case {
    const char* locale;
    std::optional<std::string> charsetSetting;
    std::string expected;
  };
  const Case cases[] = {
      {"C.UTF-8", std::nullopt, "╔═╗é"},
      {"C", std::nullopt, "\x1b(0lqk\x1b(Be"},  // 7-bit, xterm's line-drawing set
      {"C", "cp437", "\xC9\xCD\xBB\x82"},
      {"C", "utf8", "╔═╗é"},
  };
  for (const Case& c : cases) {
    const HostRun run = runHosted({"katul"}, drawFrame, nullptr,
                                  {{"LC_ALL", c.locale}, {"KORVANE_CHARSET", c.charsetSetting}});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(c.expected), std::string::npos)
        << c.locale << " " << c.charsetSetting.value_or("") << ": " << run.output;
    // In this case the whole output must be 7-bit, mode switches included. The loop reads unsigned
    // bytes because a signed char above 0x7F would be negative and pass.
    if (std::string(c.locale) == "C" && !c.charsetSetting) {
      for (unsigned char byte : run.output) EXPECT_LT(byte, 0x80);
    }
  }
}

}  // namespace
