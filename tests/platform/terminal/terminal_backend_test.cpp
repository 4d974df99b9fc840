#include "platform/terminal/terminal_backend.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/scratch_files.h"
#include "platform/screen_frame.h"
#include "platform/video_memory.h"
#include "pty_pair.h"

namespace {

// The modes of the terminal the tests run the back end in (TERM=xterm-256color): with keypad
// transmit from its terminfo entry, so every way out is checked to switch that off too.
const pc::TerminalModes modes = pc::terminalModes(true, pc::loadTerminfo("xterm-256color"));

struct Recorder : pc::InputSink {
  void keyArrived(std::string keyString) override { keys.push_back(std::move(keyString)); }
  void mouseArrived(const pc::MouseReport& report) override { reports.push_back(report); }
  std::vector<std::string> keys;
  std::vector<pc::MouseReport> reports;
};

bool rawMode(int fd) {
  termios mode{};
  tcgetattr(fd, &mode);
  return (mode.c_lflag & (ICANON | ECHO)) == 0;
}

// Whether input waits on the program side, a part line included (a cooked terminal hides it).
bool inputPending(const PtyPair& pty) {
  termios cooked{};
  tcgetattr(pty.slave, &cooked);
  termios raw = cooked;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(pty.slave, TCSANOW, &raw);
  pollfd input{pty.slave, POLLIN, 0};
  const bool pending = poll(&input, 1, 0) > 0;
  tcsetattr(pty.slave, TCSANOW, &cooked);
  return pending;
}

struct TerminalFixture : testing::Test {
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    setenv("TERM", "xterm-256color", 1);
    setenv("KORVANE_COLOR", "16", 1);
    unsetenv("KORVANE_MOUSE");
    unsetenv("STY");
    tcgetattr(pty.slave, &before);
  }
  PtyPair pty;
  termios before{};
};

TEST_F(TerminalFixture, TakesOverTheTerminalAndPutsItBackDrainingLateInput) {
  {
    pc::TerminalBackend backend(pty.slave, pty.slave);
    EXPECT_NE(pty.readUntil(modes.enter).find(modes.enter), std::string::npos);
    EXPECT_TRUE(rawMode(pty.slave));
    termios raw{};
    tcgetattr(pty.slave, &raw);
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl-Z still suspends";
    EXPECT_EQ(raw.c_cc[VINTR], _POSIX_VDISABLE) << "Ctrl-C is a key";
    EXPECT_TRUE(backend.mouseAvailable());
    // A mouse report that arrives late, then the terminal's answer to the position request.
    pty.type("\x1b[<35;4;4M\x1b[<35;5;4M\x1b[7;9R");
    backend.restore();
    EXPECT_NE(pty.readUntil("\x1b[6n").find(modes.undo + "\x1b[6n"), std::string::npos);
    EXPECT_FALSE(inputPending(pty)) << "late input was drained";
    EXPECT_EQ(pty.readUntil("", 0.05), "") << "restore runs once";
  }
  termios after{};
  tcgetattr(pty.slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// A frame with the mouse pointer shown (or not) presented on `backend`.
void presentPointer(pc::TerminalBackend& backend, bool shown) {
  pc::VideoMemory video;
  pc::MouseDriver mouse;
  mouse.setAvailable(true);
  int buttons = 0;
  mouse.reset(buttons);
  if (shown) mouse.show();
  backend.present(pc::composeFrame(video, mouse));
}

// Everything written to the terminal so far. present() has written its whole frame when it
// returns, so a marker written after it arrives after the frame.
std::string writtenSoFar(PtyPair& pty) {
  constexpr std::string_view marker = "<end of the frames>";
  EXPECT_EQ(write(pty.slave, marker.data(), marker.size()), static_cast<ssize_t>(marker.size()));
  const std::string text = pty.readUntil(marker);
  return text.substr(0, text.find(marker));
}

TEST_F(TerminalFixture, MouseReportingStartsWhenThePointerIsFirstShownUnlessSwitchedOff) {
  for (const char* setting : {"1", "0"}) {
    setenv("KORVANE_MOUSE", setting, 1);
    pc::TerminalBackend backend(pty.slave, pty.slave);
    EXPECT_EQ(backend.mouseAvailable(), *setting == '1');
    pty.readUntil(modes.enter);
    presentPointer(backend, false);
    EXPECT_EQ(writtenSoFar(pty).find(modes.mouseOn), std::string::npos) << setting;
    presentPointer(backend, true);
    const bool reporting = writtenSoFar(pty).find(modes.mouseOn) != std::string::npos;
    EXPECT_EQ(reporting, *setting == '1');
    pty.type("\x1b[7;9R");
  }
}

TEST_F(TerminalFixture, AMonochromeTerminalRunsThePcInMode7) {
  const struct {
    const char* colours;
    int videoMode;
  } cases[] = {{"mono", 7}, {"8", 3}, {"16", 3}, {"truecolor", 3}};
  for (const auto& c : cases) {
    setenv("KORVANE_COLOR", c.colours, 1);
    pc::TerminalBackend backend(pty.slave, pty.slave);
    EXPECT_EQ(backend.videoMode(), c.videoMode) << c.colours;
    pty.readUntil(modes.enter);
    pty.type("\x1b[7;9R");
  }
}

TEST_F(TerminalFixture, WaitForInputDeliversKeysMouseReportsAndALoneEscape) {
  pc::TerminalBackend backend(pty.slave, pty.slave);
  Recorder sink;
  backend.waitForInput(0, sink);
  EXPECT_TRUE(sink.keys.empty());

  pty.type("\x1b[Ax\xc3\xa9");
  backend.waitForInput(2, sink);
  EXPECT_EQ(sink.keys, (std::vector<std::string>{std::string("\0H", 2), "x", "\x82"}));

  sink.keys.clear();
  pty.type("\x1b");
  const double start = backend.monotonicSeconds();
  backend.waitForInput(2, sink);
  EXPECT_EQ(sink.keys, std::vector<std::string>{"\x1b"});
  EXPECT_LT(backend.monotonicSeconds() - start, 1.0)
      << "the Escape came at its timeout, not the wait's end";

  pty.type("\x1b[<0;3;4M");
  backend.waitForInput(2, sink);
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_EQ(sink.reports[0].column0, 2);
  EXPECT_EQ(sink.reports[0].row0, 3);
  EXPECT_EQ(sink.reports[0].buttons, 1);
  pty.type("\x1b[7;9R");
}

TEST_F(TerminalFixture, PresentDrawsTheFrameAndAResizeRedrawsOrShowsTheNotice) {
  pc::TerminalBackend backend(pty.slave, pty.slave);
  pty.readUntil(modes.enter);
  pc::VideoMemory video;
  pc::MouseDriver mouse;
  video.poke(pc::colourSegment, 0, 0x1EC9);
  backend.present(pc::composeFrame(video, mouse));
  const std::string frame = pty.readUntil("╔");
  EXPECT_NE(frame.find("\x1b[93;44m╔"), std::string::npos);

  Recorder sink;
  pty.resize(60, 20);
  std::raise(SIGWINCH);
  backend.waitForInput(0, sink);
  EXPECT_NE(pty.readUntil("80 x 25").find("Please enlarge the terminal to at least 80 x 25"),
            std::string::npos);
  pty.resize(80, 25);
  std::raise(SIGWINCH);
  backend.waitForInput(0, sink);
  EXPECT_NE(pty.readUntil("╔").find("\x1b[2J"), std::string::npos);
  pty.type("\x1b[7;9R");
}

// Once the terminal is asked where its cursor is: a mouse report still on its way, then the
// answer. Returns what the program wrote up to the question.
std::string sendLateReportAndAnswer(PtyPair& pty) {
  const std::string written = pty.readUntil("\x1b[6n", 2);
  pty.type("\x1b[<35;4;4M\x1b[7;9R");
  return written;
}

// Runs a back end in a child process that holds a registered scratch file, sends it `signal`
// once it has taken over the terminal, and returns what it wrote afterwards, how it ended and
// whether the scratch file is still there.
struct SignalledChild {
  std::string afterSignal;
  int status = 0;
  bool scratchLeft = false;
};

SignalledChild runAndSignal(PtyPair& pty, int signal) {
  const std::string scratch =
      (std::filesystem::temp_directory_path() / ("kv-scratch-" + std::to_string(getpid())))
          .string();
  std::ofstream(scratch) << "half written";
  const pid_t child = fork();
  if (child == 0) {
    pc::scratch_files::add(scratch);
    pc::TerminalBackend backend(pty.slave, pty.slave);
    for (;;) pause();
  }
  pty.readUntil(modes.enter);
  kill(child, signal);
  SignalledChild result;
  result.afterSignal = sendLateReportAndAnswer(pty);
  waitpid(child, &result.status, 0);
  result.scratchLeft = std::filesystem::exists(scratch);
  std::filesystem::remove(scratch);
  return result;
}

TEST_F(TerminalFixture, EndingSignalsRestoreTheTerminalDrainLateInputAndStillEndTheProgram) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGABRT}) {
    const SignalledChild child = runAndSignal(pty, signal);
    // An end asked for from outside removes the scratch files; a crash touches nothing.
    const bool crash = signal == SIGSEGV || signal == SIGABRT;
    EXPECT_EQ(child.scratchLeft, crash) << strsignal(signal);
    EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == signal) << strsignal(signal);
    EXPECT_NE(child.afterSignal.find(modes.undo + "\x1b[6n"), std::string::npos)
        << strsignal(signal);
    EXPECT_FALSE(rawMode(pty.slave)) << strsignal(signal);
    EXPECT_FALSE(inputPending(pty)) << strsignal(signal) << ": late input left for the shell";
  }
}

TEST_F(TerminalFixture, ASecondSignalDuringTheRestoreWaitsForItsEnd) {
  const pid_t child = fork();
  if (child == 0) {
    pc::TerminalBackend backend(pty.slave, pty.slave);
    for (;;) pause();
  }
  pty.readUntil(modes.enter);
  kill(child, SIGTERM);
  pty.readUntil("\x1b[6n", 2);
  kill(child, SIGINT);  // while the first handler waits for the answer
  pty.type("\x1b[<35;4;4M\x1b[7;9R");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(rawMode(pty.slave));
  EXPECT_FALSE(inputPending(pty));
}

TEST_F(TerminalFixture, StopRestoresTheTerminalAndContinueTakesItOverAgain) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);  // a group of its own whose parent is in the session: it can be stopped
    pc::TerminalBackend backend(pty.slave, pty.slave);
    presentPointer(backend, true);
    for (;;) pause();
  }
  pty.readUntil(modes.mouseOn);
  kill(child, SIGTSTP);
  EXPECT_NE(sendLateReportAndAnswer(pty).find(modes.undo), std::string::npos);
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_FALSE(rawMode(pty.slave));
  EXPECT_FALSE(inputPending(pty)) << "late input left for the shell";

  kill(child, SIGCONT);
  EXPECT_NE(pty.readUntil(modes.mouseOn, 2).find(modes.enter + modes.mouseOn), std::string::npos);
  EXPECT_TRUE(rawMode(pty.slave));
  kill(child, SIGTERM);
  sendLateReportAndAnswer(pty);
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(rawMode(pty.slave));
}

// Started without a job-control shell (straight from ssh or a terminal), the program's process
// group is orphaned and a stop never happens: the program takes the terminal back at once.
TEST_F(TerminalFixture, AStopThatCannotHappenGivesTheTerminalBackAtOnce) {
  const pid_t child = fork();
  if (child == 0) {
    setsid();  // the parent is in another session: an orphaned process group
    pc::TerminalBackend backend(pty.slave, pty.slave);
    for (;;) pause();
  }
  pty.readUntil(modes.enter);
  kill(child, SIGTSTP);
  sendLateReportAndAnswer(pty);
  EXPECT_NE(pty.readUntil(modes.enter, 2).find(modes.enter), std::string::npos);
  EXPECT_TRUE(rawMode(pty.slave));
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG | WUNTRACED), 0) << "the child stopped after all";
  kill(child, SIGTERM);
  sendLateReportAndAnswer(pty);
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(rawMode(pty.slave));
}

}  // namespace
