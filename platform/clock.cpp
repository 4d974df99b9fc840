#include "platform/clock.h"

#include <cstdio>

#include "platform/machine.h"

namespace pc {

std::string Clock::date() const {
  const LocalTime t = machine_.backend().localTime();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return text;
}

double Clock::secondsSinceMidnight() const {
  return machine_.backend().localTime().secondsSinceMidnight;
}

double Clock::monotonicSeconds() const {
  return machine_.backend().monotonicSeconds();
}

void Clock::pause(double seconds) {
  const double end = monotonicSeconds() + seconds;
  for (;;) {
    const double left = end - monotonicSeconds();
    if (left <= 0) return;
    machine_.waitForInput(left);
  }
}

}  // namespace pc
