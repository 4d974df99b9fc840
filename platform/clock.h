#pragma once
// The system clock: the date as DOS gives it (mm-dd-yyyy), the time of day in seconds since
// midnight, and pauses. Pauses keep reading input into the keyboard buffer.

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

 private:
  Machine& machine_;
};

}  // namespace pc
