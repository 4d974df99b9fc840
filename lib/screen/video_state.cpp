// The video mode and screen geometry found at start-up.
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

int videoMode = 0;
std::uint16_t videoSegment = pc::colourSegment;
bool retraceWait = false;
int biosVideoMode = 0;
int biosColumns = 0;
int biosLastRow = 0;
int screenColumns = 80;
int screenRows = 25;

int getVideoMode() {
  return pc::machine().video.videoMode();
}

void initVideo() {
  videoMode = getVideoMode();
  videoSegment = videoMode >= 7 ? pc::monoSegment : pc::colourSegment;
  // Every colour adapter waits, not only those that show snow.
  retraceWait = videoSegment == pc::colourSegment;
}

void readScreenGeometry() {
  screenColumns = 80;
  screenRows = 25;
  const auto& video = pc::machine().video;
  biosVideoMode = video.biosVideoMode();
  biosColumns = video.biosColumns();
  biosLastRow = video.biosLastRow();
  if (biosLastRow == 42) screenRows = 43;
  if (biosLastRow == 49) screenRows = 50;
}

}  // namespace kv
