/*
 * Writes files through DosFiles outputs and compares the bytes that reach the disk. Outputs hold
 * text back in a buffer, so the tests close, sync or drop an output before they look at its file.
 * One test makes the host's writes fail on purpose to see how the error is reported and kept.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "dos_test_folder.h"
#include "platform/dos_files.h"
#include "platform/host_faults.h"

namespace {

using TextOutput = DosTestFolder;

TEST_F(TextOutput, CreateEmptiesAndAppendAddsWithCrLfLineEnds) {
  put("out.txt", "old contents that must go");
  pc::DosFiles files;
  auto out = files.createOutput("OUT.TXT");
  out->writeLine("first");
  // The explicit 9 keeps the NUL and what follows it; write adds no line end, so the next
  // writeLine("") supplies the CR LF.
  out->write(std::string("raw\0bytes", 9));
  out->writeLine("");
  out->close();
  EXPECT_EQ(contents("out.txt"), std::string("first\r\nraw\0bytes\r\n", 18));

  auto more = files.appendOutput("out.txt");
  more->writeLine("appended");
  more->close();
  EXPECT_EQ(contents("out.txt"), std::string("first\r\nraw\0bytes\r\nappended\r\n", 28));

  // Appending to a name that does not exist creates the file.
  auto fresh = files.appendOutput("NEW.TXT");
  fresh->writeLine("created");
  fresh->close();
  EXPECT_EQ(contents("NEW.TXT"), "created\r\n");
}

TEST_F(TextOutput, GatheredPiecesFollowWhatWasBufferedInOrderAndAFailureSticks) {
  // More pieces than one host write takes, empty ones among them.
  std::vector<std::string> texts;
  for (int i = 0; i < 2500; ++i)
    texts.push_back(std::string(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26)));
  // These are views into texts, which must stay unchanged until the pieces are written.
  const std::vector<std::string_view> pieces(texts.begin(), texts.end());
  std::string expected = "head\r\n";
  for (const std::string& text : texts) expected += text;
  pc::DosFiles files;
  auto out = files.createOutput("OUT.TXT");
  out->writeLine("head");
  out->writeGathered(pieces);
  out->write("tail");
  out->close();
  EXPECT_EQ(contents("OUT.TXT"), expected + "tail");

  auto full = files.createOutput("FULL.TXT");
  pc::hostfaults::failAfter(0, ENOSPC);
  EXPECT_EQ(errorCodeOf([&] { full->writeGathered(pieces); }), pc::err::diskFull);
  // The fault is lifted before close, so the diskFull that close reports can only be the
  // remembered failure and not a new one.
  pc::hostfaults::clear();
  EXPECT_EQ(errorCodeOf([&] { full->close(); }), pc::err::diskFull);
}

TEST_F(TextOutput, ManyMegabytesArriveWholeAndInOrder) {
  pc::DosFiles files;
  auto out = files.createOutput("big.txt");
  std::string expected;
  for (int i = 0; i < 200000; ++i) {
    const std::string line = "line " + std::to_string(i);
    out->writeLine(line);
    expected += line + "\r\n";
  }
  out->write(std::string(300000, 'z'));  // larger than the buffer in one write
  expected += std::string(300000, 'z');
  out->close();
  EXPECT_EQ(contents("big.txt"), expected);
}

TEST_F(TextOutput, SyncPutsTheBytesOnDiskAndAClosedFileRefusesWrites) {
  pc::DosFiles files;
  auto out = files.createOutput("synced.txt");
  out->writeLine("kept");
  out->sync();
  // Read while the output is still open: sync alone must have emptied the buffer.
  EXPECT_EQ(contents("synced.txt"), "kept\r\n");
  out->close();
  out->close();
  EXPECT_EQ(errorCodeOf([&] { out->writeLine("late"); }), pc::err::badFileNumber);
  EXPECT_EQ(contents("synced.txt"), "kept\r\n");
}

TEST_F(TextOutput, ADroppedOutputStillWritesWhatWasBuffered) {
  pc::DosFiles files;
  // The output is a temporary that dies at the end of this statement, so its destructor has to
  // write the buffered line.
  files.createOutput("dropped.txt")->writeLine("buffered");
  EXPECT_EQ(contents("dropped.txt"), "buffered\r\n");
}

}  // namespace
