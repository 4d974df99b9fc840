/*
 * Runs the help window on the recording machine with scripted keys and looks at the screen from
 * the backend's present callback while kv::showHelp() is still running. A test loads its pages,
 * queues its keys and sets the callback beforehand, since showHelp() returns only once the window
 * has closed. Times are seconds of the machine's clock, so the moment of closing shows how long
 * the countdown ran.
 */
#include <string>
#include <utility>
#include <vector>

#include "help_fixture.h"

namespace {

constexpr unsigned char frameLine = 205;
// Key string of an extended key: a zero character and then the scan code.
std::string extended(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}
const std::string pgUp = extended(73), pgDn = extended(81), esc = "\x1b";

// A help of `pages` pages whose lines are tagged one, two, three ...; a 40-character line on
// page 1 makes the window 44 columns wide at row 3, column 17 (22 rows).
class HelpViewer : public HelpTest {
 protected:
  // Text starts two columns right of the frame's left edge. The 19 cells of the prompt end in
  // column 58, two before the right corner in column 60.
  static constexpr int top = 3, left = 17, bottom = 24, textColumn = 19, promptColumn = 40;

  // `pages` may be 1 to 4, one for each tag, and a single page needs at least one line because of
  // page.back(). Pages before the last are full, so that the next tag begins a new page.
  void loadPages(int pages, int lastPageLines) {
    const char* tags[] = {"one", "two", "three", "four"};
    std::vector<std::string> lines;
    for (int p = 0; p < pages; ++p) {
      auto page = numbered(tags[p], p + 1 < pages ? 20 : lastPageLines);
      if (p == 0) page.back() = std::string(40, '-');
      lines.insert(lines.end(), page.begin(), page.end());
    }
    writeLines("VIEW.HLP", lines);
    kv::loadHelp("VIEW.HLP");
    ASSERT_EQ(kv::helpText().helpLeft, left);
    ASSERT_EQ(kv::helpText().helpTop, top);
  }

  // Shows the help and notes which page was on screen from when: the tag of the first line.
  std::vector<std::pair<std::string, double>> showAndWatchPages() {
    std::vector<std::pair<std::string, double>> shown;
    // Frames in a row with the same tag give one entry, so a redraw of the same page leaves no
    // trace here. The five cells hold "one 1" or "three", and the cut at the first blank leaves
    // the tag.
    backend->onPresent = [&](const Screen& frame, double now) {
      std::string tag = frame.text(top + 1, textColumn, 5);
      tag = tag.substr(0, tag.find(' '));
      if (tag.empty()) return;
      if (shown.empty() || shown.back().first != tag) shown.emplace_back(tag, now);
    };
    kv::showHelp();
    // The callback refers to the local `shown`, so it must be gone before this function returns.
    backend->onPresent = nullptr;
    return shown;
  }

  static std::vector<std::string> tags(const std::vector<std::pair<std::string, double>>& shown) {
    std::vector<std::string> out;
    for (const auto& entry : shown) out.push_back(entry.first);
    return out;
  }
};

TEST_F(HelpViewer, WithoutKeysThePagesTurnEvery30SecondsAndTheLastPageClosesTheWindow) {
  loadPages(3, 5);
  const auto shown = showAndWatchPages();
  ASSERT_EQ(tags(shown), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_NEAR(shown[0].second, 0, 0.1);
  EXPECT_NEAR(shown[1].second, 30, 0.6);
  EXPECT_NEAR(shown[2].second, 60, 1.1);
  EXPECT_NEAR(backend->now(), 90, 1.6);
  EXPECT_EQ(kv::windowCount(), 0);
  EXPECT_EQ(Screen(machine.video).text(top + 1, textColumn, 5), "     ");
}

TEST_F(HelpViewer, EachPageHasItsPromptAndTheCountdownRunsInTheBottomFrameLine) {
  loadPages(3, 5);
  std::vector<std::string> prompts;
  std::string countdownAtStart, countdownAt10;
  backend->onPresent = [&](const Screen& frame, double now) {
    if (frame.charAt(top + 1, textColumn) == ' ') return;  // opening, closing or between pages
    const std::string prompt = frame.text(bottom, promptColumn, 19);
    if (prompts.empty() || prompts.back() != prompt) prompts.push_back(prompt);
    // The countdown changes only every second: the last frame before a time shows its value.
    if (now < 0.4) countdownAtStart = frame.text(bottom, textColumn, 4);
    if (now < 10.4) countdownAt10 = frame.text(bottom, textColumn, 4);
  };
  kv::showHelp();
  backend->onPresent = nullptr;
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0], repeated(6, frameLine) + " PgDn or ESC ");
  EXPECT_EQ(prompts[1], " PgUp, PgDn or ESC ");
  EXPECT_EQ(prompts[2], repeated(6, frameLine) + " PgUp or ESC ");
  EXPECT_EQ(countdownAtStart, " 30 ");
  EXPECT_EQ(countdownAt10, " 20 ");
}

TEST_F(HelpViewer, EscRestoresTheScreenCellForCell) {
  // No two cells get the same pair of character and attribute, so a cell restored in the wrong
  // place would show: cell 100 has attribute 188 and character 43.
  for (int i = 0; i < 80 * 25; ++i) {
    machine.video.poke(machine.video.displaySegment(), i,
                       static_cast<std::uint16_t>(((i * 7) % 256) << 8 | (33 + i % 90)));
  }
  const std::vector<std::uint16_t> before = Screen(machine.video).cells;
  loadPages(2, 3);
  bool frameSeen = false;
  backend->onPresent = [&](const Screen& frame, double) {
    frameSeen = frameSeen || (frame.charAt(top, left) == 201 && frame.attr(top, left) == 12 &&
                              frame.charAt(bottom, left + 43) == 188);
  };
  backend->key(pgDn, 1.0).key(esc, 1.0);
  kv::showHelp();
  EXPECT_TRUE(frameSeen);
  EXPECT_NEAR(backend->now(), 2, 0.1);
  EXPECT_EQ(Screen(machine.video).cells, before);
}

TEST_F(HelpViewer, PgDnOnTheLastPageRedrawsItAndRestartsTheCountdown) {
  loadPages(2, 1);
  // Delays add up, so the second PgDn comes at 21 seconds and the close at 51. Without a restart
  // page two would have closed at 31.
  backend->key(pgDn, 1.0).key(pgDn, 20.0);
  const auto shown = showAndWatchPages();
  EXPECT_EQ(tags(shown), (std::vector<std::string>{"one", "two"}));
  EXPECT_NEAR(backend->now(), 51, 0.6);  // 30 seconds after the second PgDn
}

TEST_F(HelpViewer, CapitalQAndIPageLikePgDnAndPgUpAndOtherKeysKeepThePage) {
  loadPages(3, 5);
  backend->key("Q", 1.0).key("Q", 1.0).key("I", 1.0).key("q", 1.0).key(pgUp, 1.0).key(pgUp, 1.0);
  backend->key(pgUp, 1.0).key(esc, 1.0);
  const auto shown = showAndWatchPages();
  EXPECT_EQ(tags(shown), (std::vector<std::string>{"one", "two", "three", "two", "one"}));
  EXPECT_NEAR(backend->now(), 8, 0.1);
}

TEST_F(HelpViewer, TheCountdownRunsOnAcrossMidnight) {
  // Midnight comes after ten seconds. At 15 seconds the time of day has started again and stands
  // at 5, yet half of the 30 seconds must still be left.
  backend->setDate(1992, 3, 7, 86390);
  loadPages(1, 20);
  std::string countdownAfterMidnight;
  backend->onPresent = [&](const Screen& frame, double now) {
    if (now < 15.4) countdownAfterMidnight = frame.text(bottom, textColumn, 4);
  };
  kv::showHelp();
  EXPECT_NEAR(backend->now(), 30, 0.6);
  EXPECT_EQ(countdownAfterMidnight, " 15 ");
}

TEST_F(HelpTest, WithoutAHelpFileTheApologyWindowStandsAtRow12Column14) {
  kv::loadHelp("NOSUCH.HLP");
  std::string apology, prompt;
  bool corners = false;
  backend->onPresent = [&](const Screen& frame, double) {
    if (frame.charAt(13, 16) != 'S' || !apology.empty()) return;  // the first full frame
    corners = frame.charAt(12, 14) == 201 && frame.attr(12, 14) == 12 &&
              frame.charAt(14, 62) == 188 && frame.charAt(12, 62) == 187;
    apology = frame.text(13, 16, 45);
    prompt = frame.text(14, 42, 19);
  };
  backend->key(esc, 1.0);
  kv::showHelp();
  EXPECT_TRUE(corners);
  EXPECT_EQ(apology, "Sorry, help is not available at this time ...");
  EXPECT_EQ(prompt, repeated(14, frameLine) + " ESC ");
}

}  // namespace
