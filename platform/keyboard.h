#pragma once
// The keyboard buffer. Keys are key strings: one character for an ordinary key, or character 0
// followed by the PC scan code for an extended key. The back end fills the buffer; the program
// reads it without waiting.

#include <deque>
#include <string>

namespace pc {

class Machine;

class Keyboard {
 public:
  explicit Keyboard(Machine& machine) : machine_(machine) {}

  // One non-waiting read, as the PC's. An empty read first shows the screen and waits for input,
  // so that a program polling for a key in a loop sleeps instead of spinning. The wait lasts
  // until the next moment the loop can act on without input:
  // - a mouse button held or a press not yet seen: a short rest (the program paces repeats);
  // - the program read the monotonic clock since the last empty read: a short rest;
  // - it read the time of day: until the next half second of it. The programs count whole
  //   seconds of the time of day, rounded or cut, and every such count changes there. The first
  //   such wait after a key or an untimed wait is a short rest, so that what the loop draws from
  //   the time shows at once;
  // - otherwise until input arrives (or a signal asks for a redraw).
  std::string read();
  // Waits until a key is there and returns it (the "press any key" waits).
  std::string waitKey();
  bool hasKey() const { return !buffer_.empty(); }

  void push(std::string keyString);  // from the back end, or a test
  void clear() { buffer_.clear(); }

  static constexpr double shortRestSeconds = 0.01;
  static constexpr double timeOfDayStep = 0.5;
  static constexpr std::size_t capacity = 64;

 private:
  double restBeforeNextPoll();

  Machine& machine_;
  bool timing_ = false;  // the last empty read waited for the time of day
  std::deque<std::string> buffer_;
};

}  // namespace pc
