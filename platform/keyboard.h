#pragma once
// The keyboard buffer. Keys are key strings: one character for an ordinary key, or character 0
// followed by the PC scan code for an extended key. The back end fills the buffer; the program
// reads it without waiting.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace pc {

// The PC scan codes of the extended keys the programs know: the second character of their key
// strings. The one table of them, read by the terminal's key decoding and by the programs' keys.
namespace scan {
inline constexpr int shiftTab = 15, f1 = 59, home = 71, up = 72, pgUp = 73, left = 75, right = 77,
                     end = 79, down = 80, pgDn = 81, ins = 82, del = 83;
// F1 ... F10 (n = 1 ... 10) follow each other.
constexpr int functionKey(int n) {
  return f1 + n - 1;
}
}  // namespace scan

// A key string known at compile time. It reads as a string view and converts to a string.
class KeyString {
 public:
  static constexpr KeyString ordinary(int code) { return {static_cast<char>(code), '\0', 1}; }
  static constexpr KeyString extended(int scanCode) {
    return {'\0', static_cast<char>(scanCode), 2};
  }

  constexpr std::string_view view() const { return {bytes_, size_}; }
  constexpr operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  friend constexpr bool operator==(const KeyString& key, std::string_view other) {
    return key.view() == other;
  }

 private:
  constexpr KeyString(char first, char second, std::size_t size)
      : bytes_{first, second}, size_(size) {}

  char bytes_[2];
  std::size_t size_;
};

// What the keyboard asks of the machine when its buffer is empty.
class KeyboardHost {
 public:
  // Shows the screen and waits for input as long as the machine's idle policy allows.
  virtual void restAfterEmptyRead() = 0;
  // Takes the input that has already arrived, without waiting.
  virtual void pollInput() = 0;

 protected:
  ~KeyboardHost() = default;
};

class Keyboard {
 public:
  explicit Keyboard(KeyboardHost& host) : host_(host) {}

  // One non-waiting read, as the PC's. An empty read first shows the screen and rests (see
  // Machine::restAfterEmptyRead), so that a program polling for a key in a loop sleeps instead
  // of spinning.
  std::string read();
  // Waits until a key is there and returns it (the "press any key" waits).
  std::string waitKey();
  // A read that never waits or rests: for a loop that works between its reads.
  std::string readNow();
  bool hasKey() const { return !buffer_.empty(); }

  void push(std::string keyString);  // from the back end, or a test
  void clear() { buffer_.clear(); }

  static constexpr std::size_t capacity = 64;

 private:
  std::string takeKey();  // the oldest key, or empty

  KeyboardHost& host_;
  std::deque<std::string> buffer_;
};

}  // namespace pc
