// Rectangles and runs of cells written straight into screen memory, each cell after a retrace
// wait on the CRT status port.
#include <cstdint>

#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr int rowStride = 80;  // screen memory rows are 80 cells apart whatever the BIOS says

struct RectangleTarget {
  std::uint16_t segment;
  int statusPort;
  int biosColumns;
};

// The rectangle operations ask the BIOS on every call rather than trusting the video state.
RectangleTarget currentTarget(const pc::VideoMemory& video) {
  const bool mono = video.videoMode() == 7;
  return {mono ? pc::monoSegment : pc::colourSegment,
          mono ? pc::monoStatusPort : pc::colourStatusPort, video.biosColumns()};
}

// Waits out the current retrace and then for the start of the next one. The status bit of the
// emulated adapter alternates on every read, so each loop ends after a read or two.
void waitForNextRetrace(pc::VideoMemory& video, int port) {
  while ((video.readStatusPort(port) & 0x01) != 0) {
  }
  while ((video.readStatusPort(port) & 0x01) == 0) {
  }
}

// Visits the cells of a rectangle row by row, waiting for a retrace before each one. On a real
// PC interrupts stay disabled for one row; the emulated machine has none to disable.
template <typename MoveCell>
void forEachRectangleCell(int row, int column, int height, int width, MoveCell moveCell) {
  auto& video = pc::machine().video;
  const RectangleTarget target = currentTarget(video);
  int rowStart = (row - 1) * target.biosColumns + (column - 1);
  int bufferIndex = 0;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      waitForNextRetrace(video, target.statusPort);
      moveCell(video, target.segment, rowStart + c, bufferIndex++);
    }
    rowStart += rowStride;
  }
  pc::machine().presentSoon();
}

}  // namespace

void QFILL(int row, int column, int height, int width, int character, int attribute) {
  const auto cell = static_cast<std::uint16_t>((character & 0xFF) | ((attribute & 0xFF) << 8));
  forEachRectangleCell(row, column, height, width,
                       [cell](pc::VideoMemory& video, std::uint16_t segment, int index, int) {
                         video.poke(segment, index, cell);
                       });
}

void QSAVE(int row, int column, int height, int width, std::uint16_t* buffer) {
  forEachRectangleCell(
      row, column, height, width,
      [buffer](pc::VideoMemory& video, std::uint16_t segment, int index, int bufferIndex) {
        buffer[bufferIndex] = video.peek(segment, index);
      });
}

void QREST(int row, int column, int height, int width, const std::uint16_t* buffer) {
  forEachRectangleCell(
      row, column, height, width,
      [buffer](pc::VideoMemory& video, std::uint16_t segment, int index, int bufferIndex) {
        video.poke(segment, index, buffer[bufferIndex]);
      });
}

void writeCells(int row, int column, int rowCount, int cellCount, std::string_view characters,
                std::string_view attributes) {
  auto& video = pc::machine().video;
  const int start = (row - 1) * rowStride + (column - 1);
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < cellCount; ++c) {
      const auto source = static_cast<std::size_t>(r * cellCount + c);
      if (source >= characters.size() || source >= attributes.size()) break;
      if (retraceWait()) {
        while ((video.readStatusPort(pc::colourStatusPort) & 0x01) != 0) {
        }
        while ((video.readStatusPort(pc::colourStatusPort) & 0x09) == 0) {
        }
      }
      const auto cell =
          static_cast<std::uint16_t>(static_cast<unsigned char>(characters[source]) |
                                     (static_cast<unsigned char>(attributes[source]) << 8));
      video.poke(videoSegment(), start + r * rowStride + c, cell);
    }
  }
  pc::machine().presentSoon();
}

}  // namespace kv
