#include <cstdio>
#include <string>

#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"

namespace kv {

namespace {

constexpr int secondsPerDay = 86400;
constexpr int lastPageMark = 99;

std::string pagePrompt(int page, int pageCount) {
  const char frameLine = static_cast<char>(205);
  if (pageCount == 1) return std::string(14, frameLine) + " ESC ";
  if (page == 1) return std::string(6, frameLine) + " PgDn or ESC ";
  if (page == pageCount) return std::string(6, frameLine) + " PgUp or ESC ";
  return " PgUp, PgDn or ESC ";
}

// The number in three places, right-aligned, and a trailing place for its minus sign.
std::string countdownText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d%c", seconds < 0 ? -seconds : seconds,
                seconds < 0 ? '-' : ' ');
  return text;
}

// Whole seconds since `noted`. The time of day starts again at 0 at midnight: a difference below
// minus half a day means the window stayed open across midnight, and a day is added back, so
// the countdown runs on evenly. (Smaller negatives come from rounding `noted` up and count as 0.)
int secondsSince(int noted) {
  const double now = pc::machine().clock.secondsSinceMidnight();
  double elapsed = now - noted;
  if (elapsed < -secondsPerDay / 2.0) elapsed += secondsPerDay;
  return roundHalfEven(elapsed);
}

void showPage(int page) {
  const HelpText& h = helpText();
  for (int line = 1; line <= h.helpHeight - 2; ++line) printInWindow(line, 2, h.lines[page][line]);
  windowTitle(6, pagePrompt(page, h.pageCount));
}

// Waits for a key or the timeout with the countdown in the bottom frame line, and moves `page`
// as the key asks. True when the time ran out.
bool waitOnPage(int& page) {
  const HelpText& h = helpText();
  const int noted = roundHalfEven(pc::machine().clock.secondsSinceMidnight());
  std::string key;
  int elapsed = 0;
  do {
    key = readKeyString();
    elapsed = secondsSince(noted);
    const char last = key.empty() ? '\0' : key.back();
    if (last == 'Q') page = std::min(page + 1, h.pageCount);
    if (last == 'I') page = std::max(page - 1, 1);
    if (key == keyEsc) page = lastPageMark;
    printInWindow(h.helpHeight - 1, 2, countdownText(HelpTimeout - elapsed));
  } while (key.empty() && elapsed < HelpTimeout);
  return elapsed >= HelpTimeout;
}

}  // namespace

void showHelp() {
  const HelpText& h = helpText();
  openWindow({.row = h.helpTop,
              .column = h.helpLeft,
              .height = h.helpHeight,
              .width = h.helpWidth,
              .attribute = makeAttr(lightRed, black),
              .frameStyle = 2,
              .explode = 1});
  int page = 1;
  while (page <= h.pageCount) {
    showPage(page);
    if (waitOnPage(page)) ++page;
    clearWindow();
  }
  closeWindow();
}

}  // namespace kv
