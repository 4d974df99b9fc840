// Whole runs of the reader's main body, from start-up to the closing notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "lib/input/mouse.h"
#include "platform/program_end.h"
#include "reader/browser_frame.h"
#include "reader/catalog_screen.h"
#include "reader/reader.h"
#include "reader_fixture.h"

namespace {

// Writes a catalog of two entries, one with a 300-line file and one with an empty file. Each test
// queues its input before it starts the run, because the run returns only by throwing ProgramEnd.
struct ReaderRunTest : ReaderFixture {
  explicit ReaderRunTest(bool withMouse = false) : ReaderFixture(withMouse) {
    ScratchFolder::write("DIR.CAT",
                         "\"\",\".DIR\"\r\n1,GAMES,\"Games, puzzles\"\r\n2,EMPTY,Nothing\r\n");
    ScratchFolder::write("GAMES.DIR", directoryBytes(300));
    ScratchFolder::write("EMPTY.DIR", "");
    backend->setIdleLimit(60);
  }
  // Searches all the recorded frames, since later screens have overwritten the one of interest by
  // the time the run ends.
  bool anyShot(const std::function<bool(const Screen&)>& test) const {
    return std::any_of(backend->frames.begin(), backend->frames.end(), test);
  }
};

TEST_F(ReaderRunTest, SelectionBrowserAndBackToDos) {
  // Enter opens the highlighted first entry, PgDn turns one page of 21 lines, so LINE22 comes to
  // the top, the first Esc leaves the browser and the second ends the run.
  backend->key(kv::keyEnter).key(kv::keyPgDn).key(kv::keyEsc).key(kv::keyEsc);
  EXPECT_THROW(kv::runReader(), pc::ProgramEnd);
  EXPECT_TRUE(backend->scriptDone());
  EXPECT_EQ(kv::browserTitleColumn(), 23);
  EXPECT_TRUE(kv::frameState().scrollPause == 0.1 || kv::frameState().scrollPause == 0.2 ||
              kv::frameState().scrollPause == 0.3);
  EXPECT_TRUE(anyShot([](const Screen& s) {
    return s.text(6, 3, 14) == "Games, puzzles" && s.attr(6, 3) == 0x70;
  })) << "the grid with the first cell highlighted";
  EXPECT_TRUE(anyShot([](const Screen& s) {
    return s.text(3, 1, 8) == "LINE22.." && s.text(25, 3, 16) == " Games, puzzles ";
  })) << "the browser after PgDn";
  // 218 is the upper left box corner in code page 437.
  EXPECT_EQ(static_cast<unsigned char>(screen().row(1)[0]), 218) << "the closing notice";
}

TEST_F(ReaderRunTest, AnEmptyDirectoryFileEndsThroughTheErrorReport) {
  // Down moves from GAMES to EMPTY, whose file has no bytes to read.
  backend->key(kv::keyDown).key(kv::keyEnter).key("x", 0.5);
  EXPECT_THROW(kv::runReader(), pc::ProgramEnd);
  EXPECT_TRUE(anyShot([](const Screen& s) {
    return s.row(21).find("Definition: input past end") != std::string::npos;
  }));
}

struct MouseRunTest : ReaderRunTest {
  MouseRunTest() : ReaderRunTest(true) {}
};

TEST_F(MouseRunTest, TheMouseIsSetUpOnceAndTheRightButtonEndsTheRun) {
  // The pointer is kept to columns 2-79 and rows 6-25: a report at the top-left corner lands on
  // column 2, row 6, which keeps the list column and picks grid row 1.
  backend->mouse(30, 7, 0).mouse(1, 1, 0).mouse(1, 1, 2, 0.1).mouse(1, 1, 0, 0.001);
  // The test owns the selection, so the highlight and pointer can still be examined after the run
  // has thrown. The report at column 30, row 7 first puts the highlight in list column 2, which
  // the corner report then keeps.
  kv::CatalogSelection selection(kv::readerSelectionRules, mouse);
  EXPECT_THROW(kv::runReaderWith(selection), pc::ProgramEnd);
  EXPECT_TRUE(mouse.mousePresent());
  EXPECT_EQ(selection.highlightCell, (kv::CatalogCell{1, 2, 1}));
  EXPECT_EQ(selection.pointerColumn, 2);
  EXPECT_EQ(selection.pointerRow, 6);
  EXPECT_FALSE(machine->mouse.pointerShown()) << "hidden before the last screens";
}

}  // namespace
