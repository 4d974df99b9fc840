#pragma once
// The back end that drives a real terminal: raw termios, a small ANSI writer and the input
// decoder. The screen is drawn at the top-left 80 columns by the video mode's rows; a smaller
// terminal shows a notice until it is enlarged.
//
// Ctrl-C and Ctrl-\ are keys (3 and 28), as a DOS program read them; Ctrl-Z still suspends the
// program (restoring the terminal) like any full-screen terminal program, where the shell has job
// control. SIGINT and SIGTERM sent by kill restore the terminal and end the program.

#include <termios.h>

#include <string_view>

#include "platform/backend.h"
#include "platform/screen_frame.h"
#include "platform/terminal/colour_mode.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminfo.h"

namespace pc {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal: raw mode, alternate screen, autowrap off, bracketed paste, keypad
  // transmit; mouse reporting follows once a frame shows the mouse pointer (never inside GNU
  // screen). Keys, line drawing, the cursor's shape and the character set follow TERM's
  // terminfo entry and the locale. Throws std::system_error when `inputFd` is not a terminal.
  TerminalBackend(int inputFd, int outputFd);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // False when TERM is unset, empty or "dumb": no full-screen terminal to draw on.
  static bool terminalTypeUsable();

  void present(const ScreenFrame& frame) override;
  void waitForInput(double seconds, InputSink& sink) override;
  double monotonicSeconds() override;
  LocalTime localTime() override;
  void bell() override;
  bool mouseAvailable() const override { return mouse_; }
  // Monochrome (the colour mode the environment asks for) runs the PC in mode 7.
  int videoMode() const override { return colours_ == ColourMode::monochrome ? 7 : 3; }

  // Puts the terminal back: modes off, late input (mouse reports) drained, settings restored.
  // Runs once; the destructor calls it too.
  void restore();

  // The exit status of a run whose terminal went away.
  static constexpr int hangUpStatus = 129;

 private:
  void writeAll(std::string_view bytes);
  void readInput();
  void redrawAfterSignals();
  void measureTerminal();
  bool deliver(InputSink& sink);

  int in_;
  int out_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  termios saved_{};
  bool mouse_;
  bool mouseReporting_ = false;
  TerminfoEntry terminfo_;
  TerminalModes modes_;
  ColourMode colours_;
  ScreenWriter writer_;
  ScreenFrame frame_;
  bool haveFrame_ = false;
  InputDecoder decoder_;
  bool active_ = false;
  bool lost_ = false;
};

}  // namespace pc
