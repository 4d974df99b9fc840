// The video mode and the screen geometry, as the machine holds them.
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

int getVideoMode() {
  return pc::machine().video.videoMode();
}

std::uint16_t videoSegment() {
  return getVideoMode() >= 7 ? pc::monoSegment : pc::colourSegment;
}

bool retraceWait() {
  return videoSegment() == pc::colourSegment;
}

int screenRows() {
  const int lastRow = pc::machine().video.biosLastRow();
  if (lastRow == 42) return 43;
  if (lastRow == 49) return 50;
  return 25;
}

}  // namespace kv
