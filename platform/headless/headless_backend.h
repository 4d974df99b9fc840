#pragma once
// A back end for tests: no terminal, a virtual clock, and input scripted at virtual times.
// Waiting costs no real time: a wait moves the clock on to its end or to the next scripted
// event, whichever comes first.

#include <deque>
#include <stdexcept>
#include <string>

#include "platform/backend.h"

namespace pc {

class Machine;

// Thrown when a program waits for input although the script has nothing left and a long stretch
// of virtual time has passed: a test that forgot a key ends instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless script exhausted") {}
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int videoMode = 3);

  // Script: each event comes `gapSeconds` after the previous one (or after now).
  HeadlessBackend& key(std::string keyString, double gapSeconds = 0.05);
  HeadlessBackend& text(std::string_view characters, double gapSeconds = 0.05);
  HeadlessBackend& mouse(int column, int row, int buttons, double gapSeconds = 0.05);  // 1-based
  HeadlessBackend& idle(double seconds);  // nothing happens for a while
  bool scriptDone() const { return events_.empty(); }

  void setDate(int year, int month, int day, double secondsSinceMidnight = 12 * 3600.0);
  void setMouseAvailable(bool available) { mouseAvailable_ = available; }
  void setIdleLimit(double seconds) { idleLimit_ = seconds; }

  double now() const { return now_; }
  int presentCount() const { return presents_; }
  int bellCount() const { return bells_; }

  void present(const ScreenFrame& frame) override;
  void waitForInput(double seconds, InputSink& sink) override;
  double monotonicSeconds() override { return now_; }
  LocalTime localTime() override;
  void bell() override { ++bells_; }
  bool mouseAvailable() const override { return mouseAvailable_; }
  int videoMode() const override { return videoMode_; }

 private:
  struct Event {
    double at;
    bool isMouse;
    std::string key;
    MouseReport report;
  };
  double scriptEnd() const;
  std::deque<Event> events_;
  double now_ = 0;
  double idleSince_ = 0;
  double idleLimit_ = 7200;
  LocalTime start_{1992, 3, 7, 12 * 3600.0};
  int videoMode_;
  bool mouseAvailable_ = false;
  int presents_ = 0;
  int bells_ = 0;
};

}  // namespace pc
