#pragma once
// The system clock: the date as DOS gives it (mm-dd-yyyy), the time of day in seconds since
// midnight, and pauses. Pauses keep reading input into the keyboard buffer.
//
// The clock notes when the program reads the time: a program that polls the keyboard and reads
// the clock in the same loop is timing something, and the keyboard's empty reads wait only until
// the next moment that can matter to it (see Keyboard::read).

#include <string>

namespace pc {

class Machine;

class Clock {
 public:
  explicit Clock(Machine& machine) : machine_(machine) {}

  std::string date() const;             // "mm-dd-yyyy"
  double secondsSinceMidnight() const;  // time of day
  double monotonicSeconds() const;      // for measuring pauses
  void pause(double seconds);           // shows the screen, then waits the whole time

  enum class Reads { none, timeOfDay, fine };
  // The finest time read since the last call: the time of day, or the monotonic clock.
  Reads takeReads();

 private:
  Machine& machine_;
  mutable Reads reads_ = Reads::none;
};

}  // namespace pc
