#pragma once
// A headless PC set up as the reader's start-up leaves it, in a scratch folder, with a back end
// that keeps every distinct screen it was asked to show, and helpers to read the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/scratch_folder.h"
#include "lib/frame/program_frame.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/video_memory.h"
#include "reader/reader_state.h"

struct Screen {
  std::vector<std::uint16_t> cells;  // 25 x 80
  std::string row(int r) const {
    std::string text;
    for (int c = 1; c <= 80; ++c)
      text.push_back(static_cast<char>(cells[(r - 1) * 80 + c - 1] & 0xFF));
    return text;
  }
  int attr(int r, int c) const { return cells[(r - 1) * 80 + c - 1] >> 8; }
  std::string text(int r, int c, std::size_t length) const { return row(r).substr(c - 1, length); }
};

struct RecordingBackend : pc::HeadlessBackend {
  void present(const pc::VideoMemory& video, const pc::MouseDriver& mouse) override {
    pc::HeadlessBackend::present(video, mouse);
    Screen shot;
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) shot.cells.push_back(video.cellAt(r, c));
    }
    if (shots.empty() || shots.back().cells != shot.cells) shots.push_back(std::move(shot));
  }
  std::vector<Screen> shots;
};

struct ReaderFixture : ::testing::Test {
  explicit ReaderFixture(bool withMouse = false) {
    backend = new RecordingBackend;
    backend->setMouseAvailable(withMouse);
    machine = std::make_unique<pc::Machine>(std::unique_ptr<pc::Backend>(backend),
                                            pc::MachineOptions{3, 25, "x"});
    pc::installMachine(machine.get());
    kv::startUp(kv::readerIdentity(), true);
    kv::browserTitleColumn = 23;
  }

  Screen screen() const {
    Screen shot;
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) shot.cells.push_back(machine->video.cellAt(r, c));
    }
    return shot;
  }
  int beeps() const {
    int count = 0;
    for (const auto& tone : machine->speaker.tones()) count += tone.frequency == 54 ? 1 : 0;
    return count;
  }

  ScratchFolder folder;
  RecordingBackend* backend;  // owned by the machine
  std::unique_ptr<pc::Machine> machine;
};

// A directory file of `lines` lines of 79 characters and CR LF, each numbered, cut to `length`
// bytes when that is given.
inline std::string directoryBytes(int lines, std::size_t length = std::string::npos) {
  std::string bytes;
  for (int i = 1; i <= lines; ++i) {
    std::string line = "LINE" + std::to_string(i);
    line.resize(79, '.');
    bytes += line + "\r\n";
  }
  return bytes.substr(0, length);
}
