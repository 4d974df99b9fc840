#pragma once
// The seam between the emulated PC and the host: a back end shows the frames the machine composes,
// delivers input and tells the time. The terminal back end drives a real terminal; the headless
// one serves tests.

#include <cstdint>
#include <string>

namespace pc {

struct ScreenFrame;

struct LocalTime {
  int year, month, day;
  double secondsSinceMidnight;
};

// A mouse report from the host: the cell under the pointer (0-based) and the buttons held
// (bit 0 left, bit 1 right, bit 2 middle).
struct MouseReport {
  int column0;
  int row0;
  int buttons;
};

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void keyArrived(std::string keyString) = 0;
  virtual void mouseArrived(const MouseReport& report) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows a frame: the displayed cells with the mouse pointer drawn, and the cursor. Called each
  // time the screen changed.
  virtual void present(const ScreenFrame& frame) = 0;
  // Waits at most `seconds` for input and hands what arrived to `sink`; 0 only polls.
  virtual void waitForInput(double seconds, InputSink& sink) = 0;
  virtual double monotonicSeconds() = 0;
  virtual LocalTime localTime() = 0;
  virtual void bell() = 0;
  // True when the host can report a mouse (the interrupt 33h vector is set).
  virtual bool mouseAvailable() const = 0;
  // The video mode the PC starts in: 3 for a colour screen, 7 for a monochrome one.
  virtual int videoMode() const = 0;
};

}  // namespace pc
