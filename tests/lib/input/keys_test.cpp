/*
 * Checks how kv::readKeyCode() turns key strings into numbers and how the named keys, function key
 * numbers and character lists fit them. Keys come in two ways: a script on the backend delivers
 * them as time passes, so a read may still find nothing, while a push on the keyboard makes a key
 * ready for the next read.
 */
#include "lib/input/keys.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"

namespace {

std::string extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

class Keys : public testing::Test {
 protected:
  TestMachine t;
};

TEST_F(Keys, ReadKeyCodeTurnsKeyStringsIntoCodes) {
  struct Case {
    std::string key;
    int code;
  };
  // Extended keys read as 255 plus the scan code, 15 giving 270, which keeps them apart from plain
  // characters.
  const Case cases[] = {
      {"\xff", 255},        // indistinguishable from no key
      {extended(15), 270},  // Shift-Tab
      {extended(83), 338},  // Del
      {extended(68), 323},  // F10
      {"H", 72},            // the letter, not Up
      {extended(72), 327},  // Up
      {"\x1b", 27},        {std::string(1, '\0'), 0},
  };
  // The pause stands first in the script so that the first read finds nothing, though the keys are
  // queued already.
  t.backend->idle(0.1);
  for (const Case& c : cases) t.backend->key(c.key);
  EXPECT_EQ(kv::readKeyCode(), 255);  // nothing waiting yet
  for (const Case& c : cases) {
    // Reads until the scripted key arrives. Character 255 is left out because its code equals that
    // of no key and the loop would not end.
    int code = kv::noKey;
    while (code == kv::noKey && c.code != 255) code = kv::readKeyCode();
    if (c.code == 255) {
      t.machine.keyboard.waitKey();  // consumed here; its code would be 255 as well
      continue;
    }
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(Keys, NamedKeyStringsReadAsTheirNamedCodes) {
  const std::pair<std::string, int> pairs[] = {
      {kv::keyEnter, kv::codeEnter}, {kv::keyTab, kv::codeTab},     {kv::keyEsc, kv::codeEsc},
      {kv::keyLeft, kv::codeLeft},   {kv::keyRight, kv::codeRight}, {kv::keyUp, kv::codeUp},
      {kv::keyDown, kv::codeDown},   {kv::keyHome, kv::codeHome},   {kv::keyEnd, kv::codeEnd},
  };
  for (const auto& [key, code] : pairs) {
    t.machine.keyboard.push(key);
    EXPECT_EQ(kv::readKeyCode(), code);
  }
  const std::string functionKeys[] = {kv::keyF1, kv::keyF2, kv::keyF3, kv::keyF4, kv::keyF5,
                                      kv::keyF6, kv::keyF7, kv::keyF8, kv::keyF9, kv::keyF10};
  for (int n = 1; n <= 10; ++n) {
    t.machine.keyboard.push(functionKeys[n - 1]);
    EXPECT_EQ(kv::functionKeyNumber(kv::readKeyCode()), n);
  }
  EXPECT_EQ(kv::keyPgUp, extended(73));
  EXPECT_EQ(kv::keyPgDn, extended(81));
  EXPECT_EQ(kv::codeBackspace, 8);
  EXPECT_EQ(kv::codeCtrlY, 25);
  EXPECT_EQ(kv::codeIns, 337);
}

TEST(FunctionKeyNumber, NumbersF1ToF10AndEsc) {
  struct Case {
    int code, number;
  };
  // F1 to F10 have the codes 314 to 323, so the number is the code less 313; 313 and 324 lie just
  // outside.
  for (const Case c : {Case{314, 1}, Case{323, 10}, Case{27, 99}, Case{313, 0}, Case{324, 0},
                       Case{13, 0}, Case{255, 0}}) {
    EXPECT_EQ(kv::functionKeyNumber(c.code), c.number) << c.code;
  }
}

TEST_F(Keys, CharacterClassesHoldWhatFieldsMayTake) {
  EXPECT_EQ(kv::textChars.size(), 91u);
  EXPECT_EQ(kv::punctChars.size(), 29u);
  EXPECT_EQ(kv::punctChars.substr(27), " '");
  for (char c : std::string(":;\"[]{}|~`")) {
    EXPECT_EQ(kv::textChars.find(c), std::string::npos) << c;
  }
  for (char c : std::string("Zz9\\/.,?<>'")) {
    EXPECT_NE(kv::textChars.find(c), std::string::npos) << c;
  }
  for (int c = 128; c < 256; ++c) {
    EXPECT_EQ(kv::textChars.find(static_cast<char>(c)), std::string::npos);
  }
}

TEST_F(Keys, FieldExitKeysHoldTheFormKeysAndNothingElse) {
  const std::string members[] = {kv::keyTab,  kv::keyEnter, kv::keyEsc, kv::keyUp, kv::keyDown,
                                 kv::keyHome, kv::keyEnd,   kv::keyF1,  kv::keyF5, kv::keyF10};
  for (const std::string& key : members) {
    EXPECT_NE(kv::fieldExitKeys.find(key), std::string::npos) << static_cast<int>(key.back());
  }
  for (const std::string key : {kv::keyLeft, kv::keyRight, kv::keyPgUp, kv::keyPgDn}) {
    EXPECT_EQ(kv::fieldExitKeys.find(key), std::string::npos) << static_cast<int>(key.back());
  }
  // Three keys of one character, four cursor keys and ten function keys of two make 31 characters.
  // The exact size leaves no room for a further key.
  EXPECT_EQ(kv::fieldExitKeys.size(), 3u + 2 * 4 + 2 * 10);
}

}  // namespace
