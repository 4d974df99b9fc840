/*
 * Records each tone's start before pausing the machine clock for its length; muting drops only the
 * host's bell, never the log entry or the wait.
 */
#include "platform/speaker.h"

#include "platform/machine.h"

namespace pc {

void Speaker::tone(int frequency, double ticks) {
  ring();
  play(frequency, ticks);
}

void Speaker::continueTone(int frequency, double ticks) {
  play(frequency, ticks);
}

void Speaker::bell() {
  ++bells_;
  ring();
}

void Speaker::play(int frequency, double ticks) {
  tones_.push_back({frequency, ticks, machine_.clock.monotonicSeconds()});
  machine_.clock.pause(ticks / ticksPerSecond);
}

void Speaker::ring() {
  if (!muted_) machine_.backend().bell();
}

}  // namespace pc
