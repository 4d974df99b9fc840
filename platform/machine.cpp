#include "platform/machine.h"

#include <cstdlib>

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

Machine::Machine(std::unique_ptr<Backend> backend, MachineOptions options)
    : video(options.videoMode, options.rows),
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
  if (installed == this) installed = nullptr;
}

void Machine::present() {
  if (video.generation() == shownVideo_ && mouse.generation() == shownMouse_) return;
  shownVideo_ = video.generation();
  shownMouse_ = mouse.generation();
  lastFrameAt_ = backend_->monotonicSeconds();
  backend_->present(video, mouse);
}

void Machine::presentSoon() {
  if (video.generation() == shownVideo_ && mouse.generation() == shownMouse_) return;
  if (backend_->monotonicSeconds() - lastFrameAt_ < 1.0 / 60) return;
  present();
}

void Machine::waitForInput(double seconds) {
  present();
  backend_->waitForInput(seconds, *this);
}

void Machine::keyArrived(std::string keyString) {
  keyboard.push(std::move(keyString));
}

void Machine::mouseArrived(const MouseReport& report) {
  mouse.report(report);
}

}  // namespace pc
