/*
 * Serves the date, the two time readings and pauses from the machine's back end. The two readers
 * also note which kind of time was asked for, until takeReads hands the note over and clears it.
 */
#include "platform/clock.h"

#include <cstdio>
#include <utility>

#include "platform/machine.h"

namespace pc {

std::string Clock::date() const {
  const LocalTime t = machine_.backend().localTime();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return text;
}

double Clock::secondsSinceMidnight() const {
  // Does not overwrite a finer reading already noted.
  if (reads_ == Reads::none) reads_ = Reads::timeOfDay;
  return machine_.backend().localTime().secondsSinceMidnight;
}

double Clock::monotonicSeconds() const {
  reads_ = Reads::fine;
  return machine_.backend().monotonicSeconds();
}

Clock::Reads Clock::takeReads() {
  return std::exchange(reads_, Reads::none);
}

void Clock::pause(double seconds) {
  Backend& backend = machine_.backend();
  const double end = backend.monotonicSeconds() + seconds;
  for (;;) {
    const double left = end - backend.monotonicSeconds();
    if (left <= 0) return;
    // Input can end this wait early, so each round works out the time left from the fixed end.
    machine_.waitForInput(left);
  }
}

}  // namespace pc
