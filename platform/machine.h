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

class Machine : private InputSink, private KeyboardHost {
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
  void pollInput() override;

  // What the screen shows (cells, cursor, mouse pointer) as one number: equal numbers mean,
  // almost surely, an unchanged screen, however often it was written with the same cells.
  std::uint64_t screenFingerprint() const;
  // Key and mouse reports delivered so far.
  std::uint64_t inputCount() const { return inputCount_; }

  static constexpr double shortRestSeconds = 0.01;
  static constexpr double timeOfDayStep = 0.5;

 private:
  void keyArrived(std::string keyString) override;
  void mouseArrived(const MouseReport& report) override;
  // After an empty key read. The programs poll in the DOS way and do their idle work (drawing a
  // field, a countdown) after an empty poll, so the wait lasts until the next moment the loop
  // can act on without input:
  // - a short rest while the loop is busy: input arrived or the screen changed since the last
  //   empty read (the loop is still drawing), a mouse button is held or a press not yet seen
  //   (the program paces repeats), or the program read the monotonic clock;
  // - when it read the time of day: until the next half second of it. The programs count whole
  //   seconds of the time of day, rounded or cut, and every such count changes there;
  // - otherwise until input arrives (or a signal asks for a redraw).
  void restAfterEmptyRead() override;
  double restBeforeNextPoll();
  std::unique_ptr<Backend> backend_;
  std::uint64_t shownVideo_ = 0;
  std::uint64_t shownMouse_ = ~0ull;
  double lastFrameAt_ = -1;
  std::uint64_t inputCount_ = 0;
  // At the last empty key read: the input count and the screen; nothing matches at the start.
  std::uint64_t inputSeen_ = ~0ull;
  std::uint64_t screenSeen_ = 0;
};

// The installed machine; every program and library call goes through it.
Machine& machine();
void installMachine(Machine* machine);

}  // namespace pc
