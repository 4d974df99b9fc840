#pragma once
// A headless back end that keeps every distinct screen it was asked to show, so that a test can
// find a screen that stood for a moment, and can watch each one as it is shown. A screen is kept
// as the program wrote it: the cells of screen memory, without the mouse pointer's overlay (which
// may change the character under it), and the frame's cursor and pointer. The machine that
// presents is the installed one.

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "support/screen.h"

class RecordingBackend : public pc::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;

  void present(const pc::ScreenFrame& frame) override {
    HeadlessBackend::present(frame);
    lastFrame = frame;
    Screen shown = frame;
    shown.cells = Screen(pc::machine().video).cells;
    if (frames.empty() || frames.back() != shown) frames.push_back(std::move(shown));
    if (onPresent) onPresent(frames.back(), now());
  }

  // With a step, the clock moves on by it at every reading, so that every frame offered is shown.
  double monotonicSeconds() override {
    return HeadlessBackend::monotonicSeconds() + (clockMoved_ += clockStep);
  }

  // Some row of some frame shown held `text`.
  bool sawText(std::string_view text) const {
    return std::any_of(frames.begin(), frames.end(), [&](const Screen& frame) {
      for (int row = 1; row <= frame.rows; ++row) {
        if (frame.row(row).find(text) != std::string::npos) return true;
      }
      return false;
    });
  }

  pc::ScreenFrame lastFrame;   // the last frame exactly as handed over, pointer drawn
  std::vector<Screen> frames;  // each distinct screen once, in the order shown
  std::function<void(const Screen& frame, double now)> onPresent;  // every screen, at its time
  double clockStep = 0;

 private:
  double clockMoved_ = 0;
};
