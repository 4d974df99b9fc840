#pragma once
// The PC the programs run on: screen memory, console, keyboard, mouse driver, speaker, clock,
// DOS files and the printer, over one back end. Program and library code reach the host only
// through the installed machine.

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/run_outcome.h"
#include "platform/speaker.h"
#include "platform/video_memory.h"

namespace pc {

struct MachineOptions {
  int rows = 25;
  std::string commandLine;
};

class Machine : private InputSink {
 public:
  Machine(std::unique_ptr<Backend> backend, MachineOptions options);
  ~Machine() override;

  VideoMemory video;
  Console console;
  Keyboard keyboard;
  MouseDriver mouse;
  Speaker speaker;
  Clock clock;
  DosFiles files;
  Printer printer;
  std::string commandLine;  // the command-line tail as DOS passes it
  RunOutcome outcome;       // noted failures, for the exit status and standard error

  Backend& backend() { return *backend_; }

  // Composes the frame and hands it to the back end now if the screen changed.
  void present();
  // Shows the screen if it changed and the last frame is at least 1/60 s old; cheap to call
  // after every write.
  void presentSoon();
  // Shows the screen, then waits at most `seconds` for input into the keyboard and mouse.
  void waitForInput(double seconds);
  // Takes the input that has already arrived, without waiting; the screen as presentSoon shows
  // it. For long work that still answers a key.
  void pollInput();

  // What the screen shows (cells, cursor, mouse pointer) as one number: equal numbers mean,
  // almost surely, an unchanged screen, however often it was written with the same cells.
  std::uint64_t screenFingerprint() const;
  // Key and mouse reports delivered so far.
  std::uint64_t inputCount() const { return inputCount_; }

 private:
  void keyArrived(std::string keyString) override;
  void mouseArrived(const MouseReport& report) override;
  std::unique_ptr<Backend> backend_;
  std::uint64_t shownVideo_ = 0;
  std::uint64_t shownMouse_ = ~0ull;
  double lastFrameAt_ = -1;
  std::uint64_t inputCount_ = 0;
};

// The installed machine; every program and library call goes through it.
Machine& machine();
void installMachine(Machine* machine);

}  // namespace pc
