#pragma once
// The PC speaker. A tone lasts its length in timer ticks (18.2 a second), which is always waited
// out; the terminal bell stands in for the sound unless sound is switched off: it rings once for
// each tone and each bell character.

#include <vector>

namespace pc {

class Machine;

struct Tone {
  int frequency;
  double ticks;
  double startSeconds;  // machine clock when it began
};

class Speaker {
 public:
  explicit Speaker(Machine& machine) : machine_(machine) {}

  void tone(int frequency, double ticks);
  // A tone that goes on from the one before it: one sound of two parts, one ring of the bell.
  void continueTone(int frequency, double ticks);
  void bell();  // the console's bell character
  void setMuted(bool muted) { muted_ = muted; }

  const std::vector<Tone>& tones() const { return tones_; }
  int bellCount() const { return bells_; }
  void clearLog() {
    tones_.clear();
    bells_ = 0;
  }

  static constexpr double ticksPerSecond = 18.2;

 private:
  void play(int frequency, double ticks);
  void ring();
  Machine& machine_;
  bool muted_ = false;
  std::vector<Tone> tones_;
  int bells_ = 0;
};

}  // namespace pc
