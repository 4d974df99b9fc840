/*
 * Checks the report shown when a program ends on an error: the text looked up for a code, the
 * layout of the box, its bells and its wait for a key. The fixture fills the screen with a known
 * pattern first, so a stray write or a scroll shows up. Since the report blocks until a key
 * arrives, each test supplies one before calling it.
 */
#include "lib/frame/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/screen/screen.h"
#include "support/screen.h"
#include "support/test_machine.h"

namespace {

TEST(ErrorDefinitions, EachCodeRangeHasItsTable) {
  struct Case {
    int code;
    const char* text;
  };
  // The cases sit at the edges of the ranges. A code inside a range but without a text of its own
  // gives "undefined", as 255, 1013 and 1199 do, while 0, 256, 999, 1200 and negative codes give
  // an empty string.
  for (const Case c :
       {Case{0, ""}, Case{1, "undefined"}, Case{7, "out of memory"}, Case{53, "file not found"},
        Case{76, "path not found"}, Case{244, "missing library"}, Case{255, "undefined"},
        Case{256, ""}, Case{999, ""}, Case{1000, "file not found"}, Case{1012, "bad parameter"},
        Case{1013, "undefined"}, Case{1021, "undefined"}, Case{1100, "all went well"},
        Case{1112, "file creation error"}, Case{1113, "undefined"}, Case{1199, "undefined"},
        Case{1200, ""}, Case{-5, ""}}) {
    EXPECT_EQ(kv::errorDefinition(c.code), c.text) << c.code;
  }
}

class ErrorReport : public testing::Test {
 protected:
  ErrorReport() {
    // The screen above and beside the report must stay as it was.
    kv::setColour(7, 0);
    // Each row gets its own letter, from 'b' in row 1 ('a' + 1) to 'z' in row 25 ('a' + 25), so a
    // scroll by even one line would change the picture.
    for (int row = 1; row <= 25; ++row) {
      kv::locate(row, 1);
      kv::printText(repeated(80, static_cast<unsigned char>('a' + row % 26)));
    }
    kv::setColour(14, 1);  // the colours of the moment
  }
  TestMachine t;
};

TEST_F(ErrorReport, LaysOutCodeAddressAndDefinition) {
  struct Case {
    int code, address;
    const char* codeText;
    const char* addressText;
    const char* definition;
  };
  // The code is right-aligned in 5 columns and the address in 6, so 53 becomes "   53" and 101
  // becomes "   101". The largest address here, 32767, still has a blank before it, and a minus
  // sign takes up one of the columns.
  for (const Case c : {Case{53, 101, "   53", "   101", "file not found"},
                       Case{1000, 7, " 1000", "     7", "file not found"},
                       Case{1013, -1, " 1013", "    -1", "undefined"},
                       Case{1100, 0, " 1100", "     0", "all went well"},
                       Case{300, 32767, "  300", " 32767", ""}}) {
    // Each pass queues the key that ends its own report. The reports are drawn over one another on
    // the same screen.
    t.backend->key("x");
    kv::showErrorReport(c.code, c.address);
    const auto& v = t.machine.video;
    EXPECT_EQ(Screen(v).text(19, 22, 16), std::string("Error Code:") + c.codeText) << c.code;
    EXPECT_EQ(Screen(v).text(19, 45, 14), std::string("Address:") + c.addressText);
    const std::string definition = std::string("Definition: ") + c.definition;
    // The definition is compared with its padding up to column 68, the last one inside the box.
    // "Definition: file not found" has 26 characters, so 28 blanks must follow; remains of a
    // longer text from the pass before would fail here.
    EXPECT_EQ(Screen(v).text(21, 15, 54),
              definition + repeated(54 - static_cast<int>(definition.size()), ' '));
  }
}

TEST_F(ErrorReport, FramesRows15To25InTheCurrentColoursAndLeavesTheRestAlone) {
  t.backend->key("x");
  kv::showErrorReport(53, 101);
  const auto& v = t.machine.video;
  // Nothing scrolled, nothing outside the box changed.
  EXPECT_EQ(Screen(v).lines(1, 25),
            "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n"
            "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc\n"
            "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd\n"
            "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee\n"
            "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff\n"
            "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg\n"
            "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh\n"
            "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii\n"
            "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj\n"
            "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk\n"
            "llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll\n"
            "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm\n"
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
            "oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo\n"
            "ppppppppp╔══════════════════════════════════════════════════════════╗ppppppppppp\n"
            "qqqqqqqqq║                                                          ║qqqqqqqqqqq\n"
            "rrrrrrrrr║            ** ABNORMAL PROGRAM TERMINATION **            ║rrrrrrrrrrr\n"
            "sssssssss║                                                          ║sssssssssss\n"
            "ttttttttt║           Error Code:   53       Address:   101          ║ttttttttttt\n"
            "uuuuuuuuu║                                                          ║uuuuuuuuuuu\n"
            "vvvvvvvvv║    Definition: file not found                            ║vvvvvvvvvvv\n"
            "wwwwwwwww║                                                          ║wwwwwwwwwww\n"
            "xxxxxxxxx║              < Press any key to continue >               ║xxxxxxxxxxx\n"
            "yyyyyyyyy║                                                          ║yyyyyyyyyyy\n"
            "zzzzzzzzz╚══════════════════════════════════════════════════════════╝zzzzzzzzzzz\n");
  // Colour 14 on 1 is the attribute 1 * 16 + 14 = 0x1E. It must cover the whole box, border and
  // blanks included, from column 10 to 69.
  for (int row = 15; row <= 25; ++row) {
    for (int column = 10; column <= 69; ++column) ASSERT_EQ(v.attrAt(row, column), 0x1E);
  }
  EXPECT_EQ(t.machine.speaker.bellCount(), 3);
}

TEST_F(ErrorReport, WaitsForOneKeyAndConsumesIt) {
  // An extended key is a zero byte followed by a code byte. The explicit length 2 is needed
  // because a plain literal would end at the zero.
  t.backend->key(std::string("\0;", 2), 3.0).key("y");
  kv::showErrorReport(62, 111);
  EXPECT_NEAR(t.backend->now(), 3.0, 0.02);      // ended by the extended key at 3 s
  EXPECT_EQ(t.machine.keyboard.waitKey(), "y");  // the next key is left alone
}

TEST_F(ErrorReport, AKeyAlreadyWaitingEndsTheWaitAtOnce) {
  // The key is put straight into the keyboard buffer instead of being scripted for later. The
  // report must therefore not flush waiting keys when it starts, and the virtual clock stays at 0.
  t.machine.keyboard.push("q");
  kv::showErrorReport(53, 101);
  EXPECT_EQ(t.backend->now(), 0.0);
  EXPECT_FALSE(t.machine.keyboard.hasKey());
}

}  // namespace
