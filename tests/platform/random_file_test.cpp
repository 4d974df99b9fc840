/*
 * Stores and fetches fixed-length records by number through pc::DosFiles::openRandom, one at a
 * time or in blocks, and compares the bytes on disk after close(). Record n of length L starts at
 * byte (n - 1) * L, so the expected strings can be worked out by hand. Bad numbers and a zero
 * length must raise an error code.
 */
#include <gtest/gtest.h>

#include "dos_test_folder.h"
#include "platform/dos_files.h"

namespace {

using RandomFile = DosTestFolder;

TEST_F(RandomFile, RecordsAreNumberedFromOnePaddedWithBlanksAndCut) {
  pc::DosFiles files;
  auto file = files.openRandom("TEMP.RND", 5);
  EXPECT_EQ(file->recordLength(), 5);
  file->put(1, "abcde");
  file->put(2, "ab");
  file->put(3, "abcdefgh");
  EXPECT_EQ(file->get(1), "abcde");
  EXPECT_EQ(file->get(2), "ab   ");
  EXPECT_EQ(file->get(3), "abcde");
  EXPECT_EQ(file->get(4), std::string(5, '\0'));  // past the end
  file->put(2, "XY");                             // overwriting
  file->close();
  EXPECT_EQ(contents("TEMP.RND"), "abcdeXY   abcde");
}

TEST_F(RandomFile, GetBlockReadsManyRecordsAndFillsPastTheEndWithNul) {
  pc::DosFiles files;
  auto file = files.openRandom("temp.rnd", 4);
  for (std::uint64_t n = 1; n <= 1000; ++n) file->put(n, std::to_string(n));
  std::string block;
  // Records 998 to 1002 are wanted but 1000 is the last: three real records give 12 bytes, the two
  // missing ones the 8 NULs.
  file->getBlock(998, 5, block);
  EXPECT_EQ(block, std::string("998 999 1000") + std::string(8, '\0'));
  file->getBlock(1, 3, block);
  EXPECT_EQ(block, "1   2   3   ");
  // Leaves a gap after record 1000, which reads back as NULs and not as blanks.
  file->put(5000, "far");
  EXPECT_EQ(file->get(4999), std::string(4, '\0'));
  EXPECT_EQ(file->get(5000), "far ");
}

TEST_F(RandomFile, PutBlockStoresConsecutiveRecordsSmallAndLarge) {
  pc::DosFiles files;
  auto file = files.openRandom("BLOCK.RND", 4);
  file->putBlock(1, "aaaabbbbcc");  // the last record padded
  file->put(4, "dddd");
  std::string large;
  // Adding 10000 and dropping the first digit keeps leading zeros: 1 gives 0001, 19999 gives 9999.
  // Number n lands in record 5 + n.
  for (int n = 0; n < 20000; ++n) large += std::to_string(n % 10000 + 10000).substr(1);
  file->putBlock(5, large);  // larger than the write buffer: straight to the file
  // An empty block still stores one record, the four blanks at the end of the file.
  file->putBlock(20005, "");
  EXPECT_EQ(file->get(3), "cc  ");
  EXPECT_EQ(file->get(20004), "9999");
  std::string block;
  file->getBlock(1, 6, block);
  EXPECT_EQ(block, "aaaabbbbcc  dddd00000001");
  file->close();
  EXPECT_EQ(contents("BLOCK.RND"), "aaaabbbbcc  dddd" + large + "    ");
  auto again = files.openRandom("BLOCK.RND", 4);
  EXPECT_EQ(errorCodeOf([&] { again->putBlock(0, "x"); }), pc::err::badRecordNumber);
}

TEST_F(RandomFile, AnExistingFileKeepsItsRecordsAndBadNumbersAre63) {
  put("keep.rnd", "111222333");
  pc::DosFiles files;
  auto file = files.openRandom("KEEP.RND", 3);
  EXPECT_EQ(file->get(2), "222");
  file->put(4, "444");
  file->close();
  EXPECT_EQ(contents("keep.rnd"), "111222333444");

  auto again = files.openRandom("KEEP.RND", 3);
  EXPECT_EQ(errorCodeOf([&] { again->get(0); }), pc::err::badRecordNumber);
  EXPECT_EQ(errorCodeOf([&] { again->put(0, "x"); }), pc::err::badRecordNumber);
  // For the largest 64-bit number (n - 1) * 3 overflows; it must be refused, not wrapped to some
  // other offset.
  EXPECT_EQ(errorCodeOf([&] { again->get(~0ull); }), pc::err::badRecordNumber);
  EXPECT_EQ(errorCodeOf([&] { files.openRandom("bad.rnd", 0); }), pc::err::illegalFunctionCall);
}

}  // namespace
