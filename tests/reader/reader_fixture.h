#pragma once
// A headless PC set up as the reader's start-up leaves it, in a scratch folder, with a back end
// that keeps every distinct screen it was asked to show, and helpers to read the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/frame/program_frame.h"
#include "lib/frame/program_state.h"
#include "lib/input/mouse.h"
#include "platform/machine.h"
#include "support/recording_backend.h"
#include "support/scratch_folder.h"
#include "support/screen.h"

struct ReaderFixture : ::testing::Test {
  explicit ReaderFixture(bool withMouse = false) {
    backend = new RecordingBackend;
    backend->setMouseAvailable(withMouse);
    machine = std::make_unique<pc::Machine>(std::unique_ptr<pc::Backend>(backend),
                                            pc::MachineOptions{25, "x"});
    pc::installMachine(machine.get());
    kv::startUp(kv::readerIdentity());
  }

  Screen screen() const { return Screen(machine->video); }
  int beeps() const {
    int count = 0;
    for (const auto& tone : machine->speaker.tones()) count += tone.frequency == 54 ? 1 : 0;
    return count;
  }

  ScratchFolder folder;
  kv::Mouse mouse;            // the run's, not detected until a test asks
  RecordingBackend* backend;  // owned by the machine
  std::unique_ptr<pc::Machine> machine;
  kv::ProgramState state;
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
