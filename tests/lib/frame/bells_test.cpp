// The terminal bell rings once for each tone and each bell character the programs sound.
#include <gtest/gtest.h>

#include <functional>

#include "lib/frame/error_report.h"
#include "lib/frame/program_frame.h"
#include "lib/input/field_editor.h"
#include "splitter/files_setting.h"
#include "support/test_machine.h"

namespace {

// closingPath ends by throwing ProgramEnd. Swallowing it here lets the caller go on and read the
// bell count.
void closing() {
  try {
    kv::closingPath();
  } catch (const pc::ProgramEnd&) {
  }
}

TEST(Bells, OneRingForEachToneAndBellCharacter) {
  struct Case {
    const char* sound;
    std::function<void()> play;
    int rings;
  };
  // Rings add up over a sequence: the report's 3 bell characters and the closing box's single tone
  // make 4, and the refusal's 2 messages with the same tone make 3. The two-part refusal tone
  // counts as one ring, yet two refusals in a row must count as 2 and not merge.
  const Case cases[] = {
      {"the error report's three bell characters", [] { kv::showErrorReport(62, 111); }, 3},
      {"the two messages of the FILES refusal", kv::showNotEnoughFiles, 2},
      {"the FILES refusal, then the closing box's beep",
       [] {
         kv::showNotEnoughFiles();
         closing();
       },
       3},
      {"the field editor's two-part refusal tone", kv::editBeep, 1},
      {"two refusals straight after each other",
       [] {
         kv::editBeep();
         kv::editBeep();
       },
       2},
      {"the error report, then the closing box's beep",
       [] {
         kv::showErrorReport(53, 101);
         closing();
       },
       4},
  };
  for (const Case& c : cases) {
    // A new machine for each case starts the bell count at zero.
    TestMachine t;
    t.machine.speaker.setMuted(false);
    t.backend->key("x", 1);  // for the report's "press any key"
    kv::startUp(kv::splitterIdentity());
    c.play();
    EXPECT_EQ(t.backend->bellCount(), c.rings) << c.sound;
  }
}

TEST(Bells, SoundSwitchedOffRingsNothing) {
  TestMachine t;
  t.machine.speaker.setMuted(true);
  t.backend->key("x", 1);
  kv::startUp(kv::splitterIdentity());
  kv::showErrorReport(62, 111);
  kv::editBeep();
  EXPECT_EQ(t.backend->bellCount(), 0);
  // Both tones are the two parts of editBeep. The report adds none, because it sounds bell
  // characters, which are counted separately from tones.
  EXPECT_EQ(t.machine.speaker.tones().size(), 2u);  // the tones are still waited out
}

}  // namespace
