#include "merger_run.h"

#include <stdexcept>

#include "lib/frame/error_trap.h"
#include "lib/frame/program_frame.h"
#include "merger/merger.h"
#include "platform/program_end.h"

std::string Frame::text(int row, int column, int length) const {
  std::string result;
  for (int i = 0; i < length; ++i) {
    result +=
        static_cast<char>(cells[static_cast<std::size_t>((row - 1) * 80 + column - 1 + i)] & 0xFF);
  }
  return result;
}

int Frame::attr(int row, int column) const {
  return cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)] >> 8;
}

std::pair<int, int> Frame::highlight() const {
  for (int row = 6; row <= 23; ++row) {
    for (int column : {3, 29, 55}) {
      if (attr(row, column) == 0x70) return {row, column};
    }
  }
  return {0, 0};
}

void RecordingBackend::present(const pc::VideoMemory& video, const pc::MouseDriver& mouse) {
  Frame frame;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) frame.cells.push_back(video.cellAt(row, column));
  }
  frame.pointerShown = mouse.pointerShown();
  frame.pointerColumn = mouse.pointerColumn0() + 1;
  frame.pointerRow = mouse.pointerRow0() + 1;
  if (frames.empty() || frames.back().cells != frame.cells ||
      frames.back().pointerShown != frame.pointerShown ||
      frames.back().pointerColumn != frame.pointerColumn ||
      frames.back().pointerRow != frame.pointerRow) {
    frames.push_back(std::move(frame));
  }
  HeadlessBackend::present(video, mouse);
}

MergerRun::MergerRun() : backend(new RecordingBackend) {
  pc::MachineOptions options;
  options.commandLine = " demo";  // the short closing pause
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
    kv::runMerger();
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
}

std::size_t MergerRun::find(const std::function<bool(const Frame&)>& test, std::size_t from) const {
  for (std::size_t i = from; i < frames().size(); ++i) {
    if (test(frames()[i])) return i;
  }
  return frames().size();
}

const Frame& MergerRun::lastMainScreen() const {
  for (auto frame = frames().rbegin(); frame != frames().rend(); ++frame) {
    if (frame->mainScreen()) return *frame;
  }
  throw std::logic_error("no main screen was shown");
}
