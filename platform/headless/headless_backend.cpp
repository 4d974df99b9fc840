/*
 * Plays a script instead of a terminal: the script calls append events with absolute virtual times
 * to a queue, and waitForInput moves the clock and hands the due events to the sink. Time passes
 * nowhere else, so a program that never waits sees its clock stand still.
 */
#include "platform/headless/headless_backend.h"

#include <cmath>

namespace pc {

HeadlessBackend::HeadlessBackend(int videoMode) : videoMode_(videoMode) {}

// Delivered events leave the queue, so once it is empty a new event is timed from now.
double HeadlessBackend::scriptEnd() const {
  return events_.empty() ? now_ : events_.back().at;
}

HeadlessBackend& HeadlessBackend::key(std::string keyString, double gapSeconds) {
  events_.push_back({scriptEnd() + gapSeconds, false, std::move(keyString), {}});
  return *this;
}

HeadlessBackend& HeadlessBackend::text(std::string_view characters, double gapSeconds) {
  for (char c : characters) key(std::string(1, c), gapSeconds);
  return *this;
}

HeadlessBackend& HeadlessBackend::mouse(int column, int row, int buttons, double gapSeconds) {
  events_.push_back({scriptEnd() + gapSeconds, true, {}, {column - 1, row - 1, buttons}});
  return *this;
}

HeadlessBackend& HeadlessBackend::idle(double seconds) {
  // An empty key string is dropped by the keyboard: it only moves the script's time on.
  events_.push_back({scriptEnd() + seconds, false, {}, {}});
  return *this;
}

void HeadlessBackend::setDate(int year, int month, int day, double secondsSinceMidnight) {
  start_ = {year, month, day, secondsSinceMidnight};
}

void HeadlessBackend::present(const ScreenFrame&) {
  ++presents_;
}

void HeadlessBackend::waitForInput(double seconds, InputSink& sink) {
  // With an event at 0.05, a wait of 1 second stops at 0.05; an event already due leaves the clock
  // alone.
  if (!events_.empty() && events_.front().at > now_) {
    now_ = std::min(now_ + std::max(seconds, 0.0), events_.front().at);
  } else if (events_.empty()) {
    now_ += std::max(seconds, 0.0);
    // Only waits that begin with an empty queue add up towards the limit.
    if (now_ - idleSince_ > idleLimit_) throw ScriptExhausted();
    return;
  }
  while (!events_.empty() && events_.front().at <= now_) {
    Event event = std::move(events_.front());
    events_.pop_front();
    if (event.isMouse) {
      sink.mouseArrived(event.report);
    } else {
      sink.keyArrived(std::move(event.key));
    }
  }
  idleSince_ = now_;
}

LocalTime HeadlessBackend::localTime() {
  LocalTime t = start_;
  t.secondsSinceMidnight = std::fmod(start_.secondsSinceMidnight + now_, 86400.0);
  return t;
}

}  // namespace pc
