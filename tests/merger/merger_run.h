#pragma once
// The whole merger run headless in a scratch folder: a catalog of generated entries, scripted
// keys and mouse reports, and every distinct screen the program showed while it waited for input.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/frame/program_state.h"
#include "platform/machine.h"
#include "support/recording_backend.h"
#include "support/scratch_folder.h"
#include "support/screen.h"

// stem + the number + tail.
inline std::string numbered(std::string_view stem, int number, std::string_view tail = "") {
  return std::string(stem).append(std::to_string(number)).append(tail);
}

// Which of the merger's screens a frame shows.
inline bool mainScreen(const Screen& frame) {
  return frame.text(25, 3, 13) == " F1 for Help ";
}
// The update screen with its date field drawn.
inline bool updateScreen(const Screen& frame) {
  return frame.text(11, 20, 20) == "Date of update    : " && frame.attr(11, 40) == 0x70;
}
inline bool closingNotice(const Screen& frame) {
  return !mainScreen(frame) && frame.text(11, 1, 1) == "\xC0";
}
// The highlighted cell of the list as (screen row, screen column), or (0, 0).
std::pair<int, int> highlight(const Screen& frame);

struct MergerRun {
  MergerRun();

  // DIR.CAT with `entries` entries N1, N2 ... described "Entry 1" ...; prefix "", suffix ".DIR".
  static void writeCatalog(int entries);
  static std::string directoryOf(int entry) { return numbered("N", entry, ".DIR"); }
  static std::string updateOf(int entry, std::string_view extension) {
    return numbered("N", entry, extension);
  }

  // The host reports a mouse: the driver answers.
  void withMouse();
  // Runs the merger from its start-up to its end; returns the exit status.
  int run();

  const std::vector<Screen>& frames() const { return backend->frames; }
  // The first frame at or after `from` that satisfies the test; frames().size() when none does.
  std::size_t find(const std::function<bool(const Screen&)>& test, std::size_t from = 0) const;
  // The last main screen shown (before the closing notice).
  const Screen& lastMainScreen() const;

  ScratchFolder folder;
  RecordingBackend* backend;  // owned by the machine
  std::unique_ptr<pc::Machine> machine;
  kv::ProgramState state;
};
