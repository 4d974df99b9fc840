/*
 * Checks what pc::Machine hands to its back end when it presents the screen. The first test writes
 * to screen memory, cursor and mouse, calls present and reads the frame that the recording back
 * end kept. The second lets a headless back end choose the video mode and checks the segment that
 * follows from it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/machine.h"
#include "support/recording_backend.h"

namespace {

struct Presenting : testing::Test {
  // The raw pointer is declared before the machine and so is set first. The machine then takes
  // ownership, and the pointer stays usable as long as the machine lives.
  Presenting() : backend(new RecordingBackend), machine(std::unique_ptr<pc::Backend>(backend), {}) {
    pc::installMachine(&machine);
  }
  RecordingBackend* backend;  // owned by the machine
  pc::Machine machine;
};

TEST_F(Presenting, TheBackEndGetsTheCellsWithThePointerLaidOverAndTheCursor) {
  machine.video.poke(pc::colourSegment, 4 * 80 + 9, 0x1E41);  // 'A' at row 5, column 10
  machine.video.setCursorShape(6, 7);
  machine.video.setCursorPosition(2, 3);
  machine.mouse.setAvailable(true);
  int buttons = 0;
  machine.mouse.reset(buttons);
  // Mouse positions count 8 units to a cell, so 72 and 32 mean column 9 and row 4, counted from
  // zero.
  machine.mouse.setPosition(9 * 8, 4 * 8);
  machine.mouse.show();
  machine.present();
  const pc::ScreenFrame& frame = backend->lastFrame;
  EXPECT_EQ(frame.rows, 25);
  // The character 0x41 stays and only the attribute changes: 0x1E41 AND 0x77FF is 0x1641, and XOR
  // 0x7700 makes it 0x6141.
  EXPECT_EQ(frame.cell(4, 9), 0x6141);  // the default software pointer over the 'A'
  EXPECT_EQ(frame.cell(0, 0), 0x0720);
  EXPECT_EQ(frame.cursor, (pc::FrameCursor{true, 2, 3, pc::CursorShape::underline}));
  EXPECT_EQ(frame.pointer, (pc::FramePointer{true, 4, 9}));
  EXPECT_EQ(machine.video.cellAt(5, 10), 0x1E41);  // screen memory keeps the cell

  const int presents = backend->presentCount();
  machine.present();
  EXPECT_EQ(backend->presentCount(), presents) << "an unchanged screen is not presented again";
  machine.mouse.setPosition(10 * 8, 4 * 8);
  machine.present();
  // Moving the pointer uncovers the old cell with its own colours and turns the blank 0x0720
  // beside it into 0x7020.
  EXPECT_EQ(backend->lastFrame.cell(4, 9), 0x1E41);
  EXPECT_EQ(backend->lastFrame.cell(4, 10), 0x7020);
}

TEST(MachineVideoMode, IsTheBackEndsChoice) {
  for (const int mode : {3, 7}) {
    pc::Machine machine(std::make_unique<pc::HeadlessBackend>(mode), {});
    EXPECT_EQ(machine.video.videoMode(), mode);
    EXPECT_EQ(machine.video.displaySegment(), mode == 7 ? pc::monoSegment : pc::colourSegment);
  }
}

}  // namespace
