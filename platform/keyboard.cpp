#include "platform/keyboard.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/machine.h"

namespace pc {

double Keyboard::restBeforeNextPoll() {
  const Clock::Reads reads = machine_.clock.takeReads();
  const std::uint64_t input = std::exchange(inputSeen_, machine_.inputCount());
  const std::uint64_t screen = std::exchange(screenSeen_, machine_.screenFingerprint());
  const bool busy = input != inputSeen_ || screen != screenSeen_ || machine_.mouse.buttonsBusy();
  if (busy || reads == Clock::Reads::fine) return shortRestSeconds;
  if (reads == Clock::Reads::none) return std::numeric_limits<double>::infinity();
  const double now = machine_.backend().localTime().secondsSinceMidnight;
  // Just past the step, so a count that changes exactly there has changed.
  return (std::floor(now / timeOfDayStep) + 1) * timeOfDayStep - now + 0.001;
}

std::string Keyboard::takeKey() {
  if (buffer_.empty()) return {};
  std::string key = std::move(buffer_.front());
  buffer_.pop_front();
  return key;
}

std::string Keyboard::read() {
  if (buffer_.empty()) machine_.waitForInput(restBeforeNextPoll());
  return takeKey();
}

std::string Keyboard::readNow() {
  if (buffer_.empty()) machine_.pollInput();
  return takeKey();
}

std::string Keyboard::waitKey() {
  for (;;) {
    std::string key = read();
    if (!key.empty()) return key;
  }
}

void Keyboard::push(std::string keyString) {
  if (keyString.empty() || buffer_.size() >= capacity) return;
  buffer_.push_back(std::move(keyString));
}

}  // namespace pc
