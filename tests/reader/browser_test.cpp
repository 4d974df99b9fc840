/*
 * Drives the directory browser on a scripted screen, keyboard and mouse and compares text,
 * colours, beeps and offsets with what the file's bytes call for. The first tests hand keys
 * straight to a DirectoryView and then look at its position and the screen. The later ones queue
 * keys or mouse events on the backend before they call openDirectoryView, which returns once the
 * script leaves the view. Expected pages are built from the file's own bytes, with 21 rows of 80
 * cells as the limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "platform/run_time_error.h"
#include "reader/directory_browser.h"
#include "reader/directory_view.h"
#include "reader_fixture.h"

namespace {

// Bytes, not cells: a line of 79 characters with CR LF takes 81 bytes and fills one row of 80,
// because the LF has no cell. A page of 21 such lines is 1701 bytes.
constexpr std::int64_t line = 81, page = 21 * line;

// CR LF text as the page area shows it: each CR a blank, each LF left out.
std::string asShown(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c != '\n') text.push_back(c == '\r' ? ' ' : c);
  }
  return text;
}

struct BrowserTest : ReaderFixture {
  // The page area as the browser should show the page at `top`.
  static std::string expectedArea(const std::string& bytes, std::int64_t top, std::int64_t count) {
    // substr cuts count at the end of the bytes, so a page at the end of a file may come out
    // shorter. top itself must not lie beyond the end.
    std::string text = asShown(std::string_view(bytes).substr(static_cast<std::size_t>(top),
                                                              static_cast<std::size_t>(count)));
    // A page of 1701 bytes with fewer than 21 line feeds has more text than the 1680 cells can
    // show. min keeps resize from lengthening a short page.
    text.resize(std::min<std::size_t>(text.size(), 21 * 80));
    return text;
  }
  std::string shownArea(std::size_t length) const {
    std::string area;
    // One snapshot serves all 21 rows, which are joined without a separator, so a line longer than
    // 80 cells reads on across the row border.
    const Screen s = screen();
    for (int r = 3; r <= 23; ++r) area += s.row(r);
    return area.substr(0, length);
  }
};

enum class Key { pgUp, pgDn, up, down, home, end };

kv::KeyString keyOf(Key key) {
  switch (key) {
    case Key::pgUp:
      return kv::keyPgUp;
    case Key::pgDn:
      return kv::keyPgDn;
    case Key::up:
      return kv::keyUp;
    case Key::down:
      return kv::keyDown;
    case Key::home:
      return kv::keyHome;
    case Key::end:
      // End leaves the switch for the return below, so the function returns a key on every path.
      break;
  }
  return kv::keyEnd;
}

// The expected values hold after the last key, with the beeps counted over the whole case.
struct PagingCase {
  const char* what;
  std::size_t fileLength;
  std::vector<Key> keys;
  std::int64_t top;
  int beeps;
  const char* indicator;
  int indicatorAttr;  // 7 or 15 on blue
  bool fromDisk;
};

TEST_F(BrowserTest, OffsetsBeepsAndTheIndicator) {
  const std::size_t big = 32001;
  // Two limits meet here. A file of up to 32000 bytes is served from memory throughout; in a
  // longer one a page that starts beyond 30000 comes from the disk. So 370 lines down, at 29970,
  // is still memory, and 371, at 30051, is disk, although that page ends at 31752. The bright
  // indicator follows the offset alone: End in the file of 32000 bytes starts at 30299 and is
  // bright without a disk read. The percentage is the offset's share rounded up, 28599 of 32001
  // giving 90, with 1 at the top and 100 on the last page.
  const std::vector<PagingCase> cases = {
      {"short file: every paging key beeps",
       10 * line,
       {Key::pgUp, Key::pgDn, Key::up, Key::down},
       0,
       4,
       " 100% ",
       0x17,
       false},
      {"short file: Home and End do not",
       10 * line,
       {Key::home, Key::end},
       0,
       0,
       " 100% ",
       0x17,
       false},
      {"32000 bytes: End is served from memory",
       32000,
       {Key::end},
       32000 - page,
       0,
       " 100% ",
       0x1F,
       false},
      {"32001 bytes: End is read from the disk",
       big,
       {Key::end},
       32001 - page,
       0,
       " 100% ",
       0x1F,
       true},
      {"32001 bytes: back a page, from memory again",
       big,
       {Key::end, Key::pgUp},
       32001 - 2 * page,
       0,
       "  90% ",
       0x17,
       false},
      {"32001 bytes: the last line start at or below 30000", big, std::vector<Key>(370, Key::down),
       370 * line, 0, "  94% ", 0x17, false},
      {"32001 bytes: one line further comes from the disk", big, std::vector<Key>(371, Key::down),
       371 * line, 0, "  94% ", 0x1F, true},
      {"a length that is not a multiple of the line length",
       100 * line + 40,
       {Key::end},
       100 * line + 40 - page,
       0,
       " 100% ",
       0x17,
       false},
      {"PgDn to the end beeps on the last page",
       2 * page + 10,
       {Key::pgDn, Key::pgDn, Key::pgDn},
       10 + page,
       2,
       " 100% ",
       0x17,
       false},
      {"Up on the second line beeps at the top",
       100 * line,
       {Key::down, Key::up},
       0,
       1,
       "   1% ",
       0x17,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = directoryBytes(500, c.fileLength);
    ScratchFolder::write("GAMES.DIR", bytes);
    // The machine is shared by all the cases, so the beeps of the case before have to be
    // forgotten.
    machine->speaker.clearLog();
    kv::DirectoryView view("GAMES.DIR", mouse);
    view.showPage(false);
    EXPECT_EQ(view.position().pageBytes, std::min<std::int64_t>(page, c.fileLength));
    // A paging key beeps when it reaches or is already at a limit. In the file of 2 * 1701 + 10
    // bytes the first PgDn goes to 1701 silently, the second is held at 1711 and beeps, and the
    // third cannot move and beeps again.
    for (Key key : c.keys) view.act(keyOf(key));
    EXPECT_EQ(view.position().topOffset, c.top);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(view.source().lastFromDisk(), c.fromDisk);
    const Screen s = screen();
    EXPECT_EQ(s.text(1, 73, 6), c.indicator);
    EXPECT_EQ(s.attr(1, 73), c.indicatorAttr);
    const std::string expected = expectedArea(bytes, c.top, view.position().pageBytes);
    EXPECT_EQ(shownArea(expected.size()), expected);
    EXPECT_EQ(s.attr(3, 1), 0x1E);
  }
}

TEST_F(BrowserTest, LinesOf80CharactersPageTwentyWholeLinesAtATime) {
  std::string bytes, shownLines;
  // A line is 82 bytes and 81 cells. Twenty of them need 1620 cells and fit, while 21 would need
  // 1701 of the 1680, so the 100 lines make exactly five pages.
  for (int i = 1; i <= 100; ++i) {
    std::string master = "MASTER" + std::to_string(i);
    master.resize(79, '.');
    bytes += master + "#\r\n";    // 80 characters: the last would be cut by a page of 21
    shownLines += master + "# ";  // the CR shown as a blank, the LF dropped
  }
  ScratchFolder::write("MASTER.DIR", bytes);
  kv::DirectoryView view("MASTER.DIR", mouse);
  view.showPage(false);
  std::string seen;
  for (int pages = 0; pages < 5; ++pages) {
    const std::string area = shownArea(20 * 81);
    // A line is one cell longer than a row, so it is cut from the joined area in steps of 81 and
    // not row by row.
    for (int i = 0; i < 20; ++i) seen += area.substr(static_cast<std::size_t>(i) * 81, 81);
    view.act(kv::keyPgDn);
  }
  EXPECT_EQ(seen, shownLines) << "every line shown whole, once";
}

TEST_F(BrowserTest, LinesWiderThanTheAreaArePagedByRowsFromTheMemoryCopy) {
  // A first line of 2000 characters is wider than the 21 rows: the page is 21 rows of 80 bytes.
  std::string longLine(2000, 'x');
  std::string bytes;
  for (int i = 0; i < 30; ++i) bytes += longLine + "\r\n";
  ScratchFolder::write("WIDE.DIR", bytes);
  kv::DirectoryView wide("WIDE.DIR", mouse);
  // The line takes 2002 bytes with its end, so no page could show it whole, and the view falls
  // back to steps of one row.
  EXPECT_EQ(wide.position().lineLength, 80);
  EXPECT_EQ(wide.position().pageBytes, 21 * 80);
  wide.showPage(false);
  EXPECT_FALSE(wide.source().lastFromDisk());
  EXPECT_EQ(screen().attr(1, 73), 0x17) << "a page at offset 0";
  EXPECT_EQ(wide.pageText(), std::string(21 * 80, 'x'));
  EXPECT_EQ(screen().text(24, 1, 5), "     ") << "the page stops at row 23";
  wide.act(kv::keyPgDn);
  wide.act(kv::keyDown);
  // PgDn moves 1680 bytes and Down 80, to 1760, which leaves 240 of the first line's 2000
  // characters.
  EXPECT_EQ(wide.position().topOffset, 21 * 80 + 80) << "every byte is reached by paging";
  // The rest of the first line, its end as a blank (the LF dropped), the second line.
  EXPECT_EQ(wide.pageText(), std::string(240, 'x') + " " + std::string(1680 - 242, 'x'));

  // A first line that ends beyond the memory copy, and a file with no line end at all.
  ScratchFolder::write("LATE.DIR", std::string(40000, 'y') + "\r\nshort\r\n");
  // The line end lies at 40000, outside the 32000 bytes in memory, so the line length is not known
  // and the row width stands in for it.
  EXPECT_EQ(kv::DirectoryView("LATE.DIR", mouse).position().lineLength, 80);
  ScratchFolder::write("ENDLESS.DIR", std::string(100000, 'z'));
  kv::DirectoryView endless("ENDLESS.DIR", mouse);
  EXPECT_EQ(endless.position().pageBytes, 21 * 80);
  endless.act(kv::keyEnd);
  // The last page starts at 98320, which is no multiple of 80: End counts back from the end of the
  // file.
  EXPECT_EQ(endless.position().topOffset, 100000 - 21 * 80);
  EXPECT_EQ(endless.pageText(), std::string(21 * 80, 'z'));

  // Lines of 200 bytes: 8 to a page, each shown whole; beyond offset 30000 from the disk.
  std::string lines;
  for (int i = 0; i < 400; ++i) lines += std::string(198, static_cast<char>('A' + i % 26)) + "\r\n";
  ScratchFolder::write("LONG.DIR", lines);
  kv::DirectoryView view("LONG.DIR", mouse);
  // Eight lines need 8 * 199 = 1592 cells, and a ninth would go past the 1680.
  EXPECT_EQ(view.position().pageBytes, 8 * 200);
  for (int i = 0; i < 149; ++i) view.act(kv::keyDown);
  EXPECT_EQ(view.position().topOffset, 29800);
  std::string linesFrom149;  // lines 149 to 156, each with its CR as a blank and no LF
  for (int i = 149; i < 157; ++i)
    linesFrom149 += std::string(198, static_cast<char>('A' + i % 26)) + " ";
  EXPECT_EQ(view.pageText(), linesFrom149);
  EXPECT_EQ(screen().attr(1, 73), 0x17);
  // 150 lines down is exactly 30000, which still counts as near; the line after that, at 30200, is
  // the first to be bright and read from the disk.
  view.act(kv::keyDown);
  EXPECT_EQ(view.position().topOffset, 30000);
  EXPECT_EQ(screen().attr(1, 73), 0x17);
  view.act(kv::keyDown);
  EXPECT_EQ(screen().attr(1, 73), 0x1F) << "beyond offset 30000";
  EXPECT_TRUE(view.source().lastFromDisk());
}

TEST_F(BrowserTest, AFileBeyondFourGiBPagesToItsEnd) {
  // The length does not fit into 32 bits, so an offset cut to that size anywhere on the way would
  // give another top.
  constexpr std::uintmax_t length = (5ULL << 30) + 123;
  ScratchFolder::write("HUGE.DIR", directoryBytes(1000));
  std::filesystem::resize_file("HUGE.DIR", length);  // sparse: zero bytes after the lines
  kv::DirectoryView view("HUGE.DIR", mouse);
  view.act(kv::keyEnd);
  EXPECT_EQ(view.position().topOffset, static_cast<std::int64_t>(length) - page);
  EXPECT_TRUE(view.source().lastFromDisk());
  // The page text has all 1701 bytes, as there is no LF to leave out, although the area shows just
  // 1680 of them.
  EXPECT_EQ(view.pageText(), std::string(page, '\0'));
  EXPECT_EQ(screen().text(1, 73, 6), " 100% ");
  for (int i = 0; i < 3; ++i) view.act(kv::keyPgUp);
  // End and three PgUp stand four whole pages before the end, with no rounding to a line start.
  EXPECT_EQ(view.position().topOffset, static_cast<std::int64_t>(length) - 4 * page);
  EXPECT_EQ(view.source().diskContinues(), true);
  view.act(kv::keyHome);
  EXPECT_EQ(screen().text(3, 1, 8), "LINE1...");
  EXPECT_EQ(screen().text(1, 73, 6), "   1% ");
}

TEST_F(BrowserTest, BadBytesAreGlyphs) {
  std::string bytes;
  // CR and LF are replaced because they would not be shown as themselves, and a dropped LF would
  // move all later bytes one cell back.
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b == 10 || b == 13 ? 'x' : b));
  bytes += "\x1b[2J\x1b]0;title\x07";      // escape sequences are shown, never sent
  ScratchFolder::write("RAW.DIR", bytes);  // no line end at all
  kv::DirectoryView view("RAW.DIR", mouse);
  // Without a line end in a short file, the whole file counts as one line, with two bytes added
  // for the CR LF it lacks. The page itself stops at the file's real size.
  EXPECT_EQ(view.position().lineLength, static_cast<std::int64_t>(bytes.size()) + 2);
  EXPECT_EQ(view.position().pageBytes, static_cast<std::int64_t>(bytes.size()));
  view.showPage(false);
  const Screen s = screen();
  EXPECT_EQ(s.row(3)[0], '\0');
  // Byte 255 is cell 255 of the area: three full rows are 240 cells, which leaves index 15 on row
  // 6. The escape sequence starts in the next cell, column 17.
  EXPECT_EQ(static_cast<unsigned char>(s.row(6)[15]), 255);
  EXPECT_EQ(s.text(6, 17, 4), "\x1b[2J");
}

// Whatever a page holds, every cell of the area is written anew: a page of 21 rows of 80 bytes
// loses its line feeds, and lines shorter than the first leave a page short.
TEST_F(BrowserTest, EveryPageWritesEveryCellOfTheArea) {
  const auto lines = [](int count, std::size_t width, char c) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += std::string(width, c) + "\r\n";
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a first line of 1,700 characters", lines(1, 1700, 'A') + lines(200, 40, 'B')},
      {"a first line of 1,680 characters", lines(3, 1680, 'A') + lines(200, 8, 'B')},
      {"lines shorter than the first", lines(1, 79, 'A') + lines(300, 10, 'B')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder::write("WIDE.DIR", c.bytes);
    kv::DirectoryView view("WIDE.DIR", mouse);
    view.showPage(false);
    // A reference to the view's own position, so it follows each PgDn in the loop.
    const auto& p = view.position();
    for (int i = 0; i < 6; ++i) {
      std::string expected = expectedArea(c.bytes, p.topOffset, p.pageBytes);
      // Padded with blanks to the full area, so a cell left over from the page before is a
      // failure. In the last case the second page holds 141 line feeds in its 1701 bytes, which
      // leaves 1560 cells of text and 120 to be blanked.
      expected.resize(21 * 80, ' ');
      EXPECT_EQ(shownArea(21 * 80), expected) << "page " << i;
      view.act(kv::keyPgDn);
    }
  }
}

TEST_F(BrowserTest, AnEmptyFileIsInputPastEnd) {
  ScratchFolder::write("EMPTY.DIR", "");
  try {
    // The constructor itself has to raise the error, before any page is asked for.
    kv::DirectoryView view("EMPTY.DIR", mouse);
    FAIL() << "no error";
  } catch (const pc::RunTimeError& e) {
    EXPECT_EQ(e.code, pc::err::inputPastEnd);
  }
}

TEST_F(BrowserTest, AFileThatShrinksWhileOpenEndsWhereItNowEnds) {
  const std::string bytes = directoryBytes(1000);
  ScratchFolder::write("SHRINK.DIR", bytes);
  kv::DirectoryView view("SHRINK.DIR", mouse);
  view.showPage(false);
  // The view still has its memory copy of the old start and the old length of 81000, so the change
  // goes unnoticed until a page is read from the disk.
  ScratchFolder::write("SHRINK.DIR", bytes.substr(0, 40000));
  // PgDn past the memory copy reads past the new end: the page shows what is there, blanks after.
  for (int i = 0; i < 23; ++i) view.act(kv::keyPgDn);
  const std::int64_t top = view.position().topOffset;
  // The new end has to fall inside this page for the test to mean anything: it runs from 39123 to
  // 40824, and 877 bytes of it are left.
  ASSERT_EQ(top, 23 * page);
  ASSERT_GT(top + page, 40000);
  std::string expected = expectedArea(bytes.substr(0, 40000), top, page);
  expected.resize(21 * 80, ' ');
  EXPECT_EQ(shownArea(21 * 80), expected);
  // The short read has corrected the length, which was 81000 at opening.
  EXPECT_EQ(view.position().fileLength, 40000);
  // From now on the file ends there.
  EXPECT_EQ(beeps(), 0);
  view.act(kv::keyEnd);
  // End counts back from the corrected length, to 38299, and finds a full page there.
  EXPECT_EQ(view.position().topOffset, 40000 - page);
  EXPECT_EQ(shownArea(21 * 80), expectedArea(bytes, 40000 - page, page));
  view.act(kv::keyPgDn);
  EXPECT_EQ(beeps(), 1);
  // Emptied while open: End shows an empty page, Home the memory copy.
  ScratchFolder::write("SHRINK.DIR", bytes);
  kv::DirectoryView emptied("SHRINK.DIR", mouse);
  ScratchFolder::write("SHRINK.DIR", "");
  // The old length still leads End to an offset near 81000, where the disk now has nothing to
  // give.
  emptied.act(kv::keyEnd);
  EXPECT_EQ(shownArea(21 * 80), std::string(21 * 80, ' '));
  // The first page comes from memory, so it shows the old text even though the file is empty.
  emptied.act(kv::keyHome);
  EXPECT_EQ(shownArea(21 * 80), expectedArea(bytes, 0, page));
  ScratchFolder::write("SHRINK.DIR", bytes + bytes);  // grown: the length taken at opening holds
  kv::DirectoryView grown("SHRINK.DIR", mouse);
  ScratchFolder::write("SHRINK.DIR", bytes + bytes + bytes);
  grown.act(kv::keyEnd);
  EXPECT_EQ(grown.position().topOffset, static_cast<std::int64_t>(2 * bytes.size()) - page);
}

// Adds a catalog with two entries, one with a file behind it and one without. The header's ".DIR"
// is what turns the entry GAMES into GAMES.DIR.
struct BrowserLoopTest : BrowserTest {
  BrowserLoopTest() {
    ScratchFolder::write("GAMES.DIR", directoryBytes(500));
    grid.at({1, 1, 1}) = {"GAMES", "Games and puzzles for every age"};
    grid.at({1, 1, 2}) = {"MISSING", "Not on this disk"};
  }
  // Returns when the view is left, so the keys or mouse events that leave it must be queued first.
  void openCell(const kv::CatalogCell& cell) { kv::openDirectoryView(header, grid, cell, mouse); }

  kv::CatalogHeader header{"", ".DIR"};
  kv::CatalogGrid grid;
};

TEST_F(BrowserLoopTest, FrameLegendAndLeavingWithEsc) {
  // Esc is last in the script, so scriptDone below also shows that neither PgDn nor q ended the
  // view early.
  backend->key(kv::keyPgDn).key("q").key(kv::keyEsc);
  openCell({1, 1, 1});
  EXPECT_TRUE(backend->scriptDone());
  const Screen s = screen();
  EXPECT_EQ(s.lines(1, 25),
            "─                      Korvane Offline Catalog Reader 1.9                  5%  ─\n"
            "                                                                                \n"
            "LINE22......................................................................... \n"
            "LINE23......................................................................... \n"
            "LINE24......................................................................... \n"
            "LINE25......................................................................... \n"
            "LINE26......................................................................... \n"
            "LINE27......................................................................... \n"
            "LINE28......................................................................... \n"
            "LINE29......................................................................... \n"
            "LINE30......................................................................... \n"
            "LINE31......................................................................... \n"
            "LINE32......................................................................... \n"
            "LINE33......................................................................... \n"
            "LINE34......................................................................... \n"
            "LINE35......................................................................... \n"
            "LINE36......................................................................... \n"
            "LINE37......................................................................... \n"
            "LINE38......................................................................... \n"
            "LINE39......................................................................... \n"
            "LINE40......................................................................... \n"
            "LINE41......................................................................... \n"
            "LINE42......................................................................... \n"
            "                                                                                \n"
            "── Games and puzzles for e ── Print  Search  PgUp  PgDn  ↑  ↓  Esc  Home  End ──\n");
  EXPECT_EQ(s.text(1, 23, 36), " Korvane Offline Catalog Reader 1.9 ");
  EXPECT_EQ(s.attr(1, 23), 0x1F);
  // The screen holds code page bytes: 196 is the horizontal line that the text above shows as a
  // drawn character, and 0x18 and 0x19 further down are the arrows.
  EXPECT_EQ(static_cast<unsigned char>(s.row(1)[0]), 196);
  // The description is cut to 23 characters and set between two blanks.
  EXPECT_EQ(s.text(25, 3, 25), " Games and puzzles for e ");
  EXPECT_EQ(s.text(25, 30, 49), " Print  Search  PgUp  PgDn  \x18  \x19  Esc  Home  End ");
  // Columns 31 and 38 are the P of Print and the S of Search, brighter than the letters that
  // follow them.
  EXPECT_EQ(s.attr(25, 31), 0x1F);
  EXPECT_EQ(s.attr(25, 32), 0x1B);
  EXPECT_EQ(s.attr(25, 38), 0x1F);
  EXPECT_EQ(s.attr(25, 39), 0x1B);
  EXPECT_EQ(s.text(3, 1, 8), "LINE22..") << "PgDn moved one page; q was ignored";
}

TEST_F(BrowserLoopTest, AMissingFileReturnsAtOnce) {
  // No key is queued, so the call has to come back without waiting for one. The legend line is
  // drawn before the file is found missing, and the page area stays blank.
  openCell({1, 1, 2});
  EXPECT_EQ(screen().text(25, 3, 18), " Not on this disk ");
  EXPECT_EQ(screen().text(3, 1, 5), "     ");
}

struct MouseBrowserTest : BrowserLoopTest {
  MouseBrowserTest() {
    // Set before mouseDetect, so that the detection finds a mouse.
    machine->mouse.setAvailable(true);
    mouse.mouseDetect();
    kv::frameState().scrollPause = 0.2;
  }
};

TEST_F(MouseBrowserTest, LegendClicksActAndHeldPagingTurnsAtTheScrollPause) {
  // Hold the left button on "PgDn" for a second, release, click "Home"... then right button.
  backend->mouse(53, 25, 1).idle(1.0).mouse(53, 25, 0);
  // The legend starts at column 30, which puts Print at 31 to 35, PgDn at 52 to 55, the down arrow
  // at 61 and Home at 69 to 72.
  backend->mouse(70, 25, 1, 0.3).mouse(70, 25, 0);
  backend->mouse(10, 25, 1, 0.3).mouse(10, 25, 0);  // off the legend: nothing
  // The right button leaves the view, here from the middle of the page area.
  backend->mouse(70, 10, 2, 0.3).mouse(70, 10, 0, 0.05);
  // Queued events take no time until the view runs, so the start can be taken after them.
  const double start = backend->now();
  openCell({1, 1, 1});
  EXPECT_TRUE(backend->scriptDone());
  std::vector<std::string> firstLines;
  for (const auto& shot : backend->frames) {
    // Frames from before the first page have no LINE text on row 3.
    if (shot.text(3, 1, 4) != "LINE") continue;
    // A page stays on the screen for many frames and is counted once for each time it appears, so
    // LINE1 can come back at the end.
    if (firstLines.empty() || firstLines.back() != shot.text(3, 1, 8)) {
      firstLines.push_back(shot.text(3, 1, 8));
    }
  }
  // Pages turned about every 0.2 s while the button was held, then Home went back to the top.
  ASSERT_GE(firstLines.size(), 6u);
  EXPECT_EQ(firstLines[0], "LINE1...");
  EXPECT_EQ(firstLines[1], "LINE22..");
  EXPECT_EQ(firstLines[2], "LINE43..");
  // The 4 to 6 turned pages stand between the first LINE1 and the one that Home brings back, hence
  // 6 to 8 entries.
  EXPECT_LE(firstLines.size(), 8u);  // 4-6 pages in one second, not one page per poll
  EXPECT_EQ(firstLines.back(), "LINE1...");
  // One second of holding and three clicks of 0.3 seconds each.
  EXPECT_GE(backend->now() - start, 1.0 + 0.9);
}

// The first line of every page shown while the browser ran, each change once.
std::vector<std::string> pagesShown(const std::vector<Screen>& shots) {
  std::vector<std::string> firstLines;
  for (const auto& shot : shots) {
    if (shot.text(3, 1, 4) != "LINE") continue;
    if (firstLines.empty() || firstLines.back() != shot.text(3, 1, 8)) {
      firstLines.push_back(shot.text(3, 1, 8));
    }
  }
  return firstLines;
}

TEST_F(MouseBrowserTest, AHeldButtonPrintsOncePerPress) {
  machine->printer.setTarget((folder.path / "prn.out").string());
  // One time is shorter than the scroll pause of 0.2 seconds and two are longer. A button that
  // repeated at that pace, as it does on PgDn, would print several copies.
  for (const double held : {0.05, 0.25, 1.0}) {
    SCOPED_TRACE(held);
    // Emptied so that the comparison below sees this press alone.
    ScratchFolder::write("prn.out", "");
    backend->mouse(33, 25, 1).idle(held).mouse(33, 25, 0);
    backend->mouse(70, 10, 2, 0.3).mouse(70, 10, 0, 0.05);
    openCell({1, 1, 1});
    EXPECT_TRUE(backend->scriptDone());
    // One copy is the file's bytes unchanged, then a form feed and a line end.
    EXPECT_EQ(ScratchFolder::read("prn.out"), directoryBytes(500) + "\f\r\n");
  }
}

TEST_F(MouseBrowserTest, AShortClickMovesOnePageOrOneLineAndAHeldArrowIsPaced) {
  struct Case {
    int column;  // of the legend word
    double held;
    std::vector<std::string> pages;
  };
  // A click of 0.1 seconds is over before the first repeat is due. Held for 0.7, the arrow moves
  // at once and again after about 0.2, 0.4 and 0.6 seconds: four moves, from LINE1 to LINE5.
  const Case cases[] = {
      {53, 0.1, {"LINE1...", "LINE22.."}},  // PgDn
      {61, 0.1, {"LINE1...", "LINE2..."}},  // down arrow
      // Held: a line at once, then one every 0.2 s.
      {61, 0.7, {"LINE1...", "LINE2...", "LINE3...", "LINE4...", "LINE5..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    backend->frames.clear();
    backend->mouse(c.column, 25, 1).idle(c.held).mouse(c.column, 25, 0);
    backend->mouse(70, 10, 2, 0.3).mouse(70, 10, 0, 0.05);
    openCell({1, 1, 1});
    auto pages = pagesShown(backend->frames);
    // Clearing the frames does not clear the screen, so early frames can still show where the run
    // before stopped. The list is cut to begin at this run's first page.
    pages.erase(pages.begin(),
                std::find(pages.begin(), pages.end(), "LINE1..."));  // the last run's
    EXPECT_EQ(pages, c.pages);
  }
}

}  // namespace
