#include "platform/speaker.h"

#include "platform/machine.h"

namespace pc {

void Speaker::tone(int frequency, double ticks) {
  const double now = machine_.clock.monotonicSeconds();
  tones_.push_back({frequency, ticks, now});
  sound();
  machine_.clock.pause(ticks / ticksPerSecond);
}

void Speaker::bell() {
  ++bells_;
  sound();
}

void Speaker::sound() {
  if (muted_) return;
  // Two-part tones (the field editor's refusal sound) ring the terminal bell once.
  const double now = machine_.clock.monotonicSeconds();
  if (lastSoundAt_ >= 0 && now - lastSoundAt_ < 0.02) return;
  lastSoundAt_ = now;
  machine_.backend().bell();
}

}  // namespace pc
