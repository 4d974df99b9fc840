/*
 * Joins the devices to one back end: input arrives through keyArrived and mouseArrived, and
 * composed frames leave through present. Generation counters decide whether a frame is due, while
 * the rest after an empty key read depends on the input count, a screen fingerprint and the clock
 * reads. A machine must be installed before machine() is called, which aborts otherwise.
 */
#include "platform/machine.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/screen_frame.h"
#include "platform/settings.h"

namespace pc {

namespace {
Machine* installed = nullptr;
}

Machine& machine() {
  if (installed == nullptr) std::abort();
  return *installed;
}

void installMachine(Machine* m) {
  installed = m;
}

// backend_ is declared after the devices, so the parameter still owns the back end when video asks
// for its mode; in the body only backend_ can be used.
Machine::Machine(std::unique_ptr<Backend> backend, MachineOptions options)
    : video(backend->videoMode(), options.rows),
      console(*this),
      keyboard(*this),
      speaker(*this),
      clock(*this),
      printer(files),
      commandLine(std::move(options.commandLine)),
      backend_(std::move(backend)) {
  mouse.setAvailable(backend_->mouseAvailable());
  speaker.setMuted(settingIsOff("KORVANE_SOUND"));
}

Machine::~Machine() {
  // Destroying a machine that is not the installed one leaves the installed one in place.
  if (installed == this) installed = nullptr;
}

void Machine::present() {
  if (video.generation() == shownVideo_ && mouse.generation() == shownMouse_) return;
  shownVideo_ = video.generation();
  shownMouse_ = mouse.generation();
  lastFrameAt_ = backend_->monotonicSeconds();
  backend_->present(composeFrame(video, mouse));
}

void Machine::presentSoon() {
  if (video.generation() == shownVideo_ && mouse.generation() == shownMouse_) return;
  // A frame skipped here stays due, because the shown generations are not updated; a later call
  // draws it.
  if (backend_->monotonicSeconds() - lastFrameAt_ < 1.0 / 60) return;
  present();
}

void Machine::waitForInput(double seconds) {
  present();
  backend_->waitForInput(seconds, *this);
}

void Machine::pollInput() {
  presentSoon();
  backend_->waitForInput(0, *this);
}

void Machine::restAfterEmptyRead() {
  waitForInput(restBeforeNextPoll());
}

double Machine::restBeforeNextPoll() {
  const Clock::Reads reads = clock.takeReads();
  // The exchange leaves the previous count in the local and the current one in the member, so the
  // test below compares the last empty read with this one.
  const std::uint64_t input = std::exchange(inputSeen_, inputCount_);
  const std::uint64_t screen = std::exchange(screenSeen_, screenFingerprint());
  const bool busy = input != inputSeen_ || screen != screenSeen_ || mouse.buttonsBusy();
  if (busy || reads == Clock::Reads::fine) return shortRestSeconds;
  if (reads == Clock::Reads::none) return std::numeric_limits<double>::infinity();
  // At 10.2 s the next step is (20 + 1) * 0.5 = 10.5, giving a rest of 0.301 s; exactly at 10.5 it
  // is 0.501 s, not zero.
  const double now = backend_->localTime().secondsSinceMidnight;
  // Just past the step, so a count that changes exactly there has changed.
  return (std::floor(now / timeOfDayStep) + 1) * timeOfDayStep - now + 0.001;
}

std::uint64_t Machine::screenFingerprint() const {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // Each step builds on the hash so far, so the order of the values matters too.
  const auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
  for (int i = 0; i < video.rows() * VideoMemory::columns; ++i) {
    mix(video.peek(video.displaySegment(), i));
  }
  mix(static_cast<std::uint64_t>(video.cursorShown()));
  for (int value :
       {video.cursorRow0(), video.cursorColumn0(), video.cursorStartLine(), video.cursorEndLine(),
        mouse.pointerShown() ? 1 : 0, mouse.pointerColumn0(), mouse.pointerRow0()}) {
    mix(static_cast<std::uint64_t>(value));
  }
  return hash;
}

void Machine::keyArrived(std::string keyString) {
  // Counted before the push, so even a key that a full buffer drops counts as activity.
  ++inputCount_;
  keyboard.push(std::move(keyString));
}

void Machine::mouseArrived(const MouseReport& report) {
  ++inputCount_;
  mouse.report(report);
}

}  // namespace pc
