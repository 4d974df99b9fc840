/*
 * Runs the whole merger against a recording backend and searches the screens it showed. A test
 * constructs the run, writes a catalog, queues its keys on the backend, calls run() and then looks
 * through the frames.
 */
#include "merger_run.h"

#include <stdexcept>

#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "merger/merger.h"
#include "platform/program_end.h"

std::pair<int, int> highlight(const Screen& frame) {
  for (int row = 6; row <= 23; ++row) {
    // The list's three columns start 26 apart; the first cell with attribute 0x70 is returned,
    // going row by row.
    for (int column : {3, 29, 55}) {
      if (frame.attr(row, column) == 0x70) return {row, column};
    }
  }
  return {0, 0};
}

MergerRun::MergerRun() : backend(new RecordingBackend) {
  pc::MachineOptions options;
  options.commandLine = " demo";  // the short closing pause
  // The machine takes ownership, so `backend` is valid only while the machine lives.
  machine = std::make_unique<pc::Machine>(std::unique_ptr<pc::Backend>(backend), options);
  pc::installMachine(machine.get());
}

void MergerRun::withMouse() {
  backend->setMouseAvailable(true);
  machine->mouse.setAvailable(true);
}

void MergerRun::writeCatalog(int entries) {
  std::string text = ",.DIR\r\n";
  for (int i = 1; i <= entries; ++i) {
    text.append(std::to_string(i)).append(",N").append(std::to_string(i));
    text.append(",Entry ").append(std::to_string(i)).append("\r\n");
  }
  ScratchFolder::write("DIR.CAT", text);
}

int MergerRun::run() {
  try {
    // The merger ends by throwing ProgramEnd, which carries the exit status; other exceptions
    // reach the test.
    kv::runMerger();
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
}

std::size_t MergerRun::find(const std::function<bool(const Screen&)>& test,
                            std::size_t from) const {
  for (std::size_t i = from; i < frames().size(); ++i) {
    if (test(frames()[i])) return i;
  }
  return frames().size();
}

const Screen& MergerRun::lastMainScreen() const {
  for (auto frame = frames().rbegin(); frame != frames().rend(); ++frame) {
    if (mainScreen(*frame)) return *frame;
  }
  throw std::logic_error("no main screen was shown");
}
