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

  // One non-waiting read. An empty read first shows the screen and rests a few milliseconds for
  // input, so that a program polling for a key costs almost no processor time.
  std::string read();
  // Waits until a key is there and returns it (the "press any key" waits).
  std::string waitKey();
  bool hasKey() const { return !buffer_.empty(); }

  void push(std::string keyString);  // from the back end, or a test
  void clear() { buffer_.clear(); }

  static constexpr double idleRestSeconds = 0.01;
  static constexpr std::size_t capacity = 64;

 private:
  Machine& machine_;
  std::deque<std::string> buffer_;
};

}  // namespace pc
