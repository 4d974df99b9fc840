#pragma once
// The whole merger run headless in a scratch folder: a catalog of generated entries, scripted
// keys and mouse reports, and every distinct screen the program showed while it waited for input.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/scratch_folder.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"

// stem + the number + tail.
inline std::string numbered(std::string_view stem, int number, std::string_view tail = "") {
  return std::string(stem).append(std::to_string(number)).append(tail);
}

// One screen as shown: the cells and the mouse pointer.
struct Frame {
  std::vector<std::uint16_t> cells;  // row-major, 25 x 80
  bool pointerShown = false;
  int pointerColumn = 0, pointerRow = 0;  // 1-based text position

  std::string text(int row, int column, int length) const;
  int attr(int row, int column) const;
  bool mainScreen() const { return text(25, 3, 13) == " F1 for Help "; }
  // The update screen with its date field drawn.
  bool updateScreen() const {
    return text(11, 20, 20) == "Date of update    : " && attr(11, 40) == 0x70;
  }
  bool closingNotice() const { return !mainScreen() && text(11, 1, 1) == "\xC0"; }
  // The highlighted cell of the list as (screen row, screen column), or (0, 0).
  std::pair<int, int> highlight() const;
};

class RecordingBackend : public pc::HeadlessBackend {
 public:
  void present(const pc::VideoMemory& video, const pc::MouseDriver& mouse) override;
  std::vector<Frame> frames;
};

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

  const std::vector<Frame>& frames() const { return backend->frames; }
  // The first frame at or after `from` that satisfies the test; frames().size() when none does.
  std::size_t find(const std::function<bool(const Frame&)>& test, std::size_t from = 0) const;
  // The last main screen shown (before the closing notice).
  const Frame& lastMainScreen() const;

  ScratchFolder folder;
  RecordingBackend* backend;  // owned by the machine
  std::unique_ptr<pc::Machine> machine;
};
