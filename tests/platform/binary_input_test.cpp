/*
 * Checks random access to binary files: seeking, reading on from the current position, short reads
 * at the end, and lengths past 4 GiB. The tests put a file in the test folder, open it through
 * DosFiles and compare the bytes they get with those written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dos_test_folder.h"
#include "platform/dos_files.h"

namespace {

using BinaryInput = DosTestFolder;

// Cuts the buffer to the count read() returned, so a short read shows up as a shorter string.
std::string readAt(pc::BinaryInput& in, std::uint64_t offset, std::size_t count) {
  in.seek(offset);
  std::string bytes(count, '?');
  bytes.resize(in.read(bytes.data(), count));
  return bytes;
}

TEST_F(BinaryInput, ReadsAtOffsetsAndIsShortOnlyAtTheEnd) {
  put("data.bin", std::string("0123456789\0\r\n", 13));
  pc::DosFiles files;
  auto in = files.openBinary("DATA.BIN");
  EXPECT_EQ(in->length(), 13u);
  EXPECT_EQ(readAt(*in, 3, 4), "3456");
  EXPECT_EQ(in->position(), 7u);
  char next[2];
  EXPECT_EQ(in->read(next, 2), 2u);  // continues from the position
  EXPECT_EQ(std::string(next, 2), "78");
  EXPECT_EQ(readAt(*in, 9, 100), std::string("9\0\r\n", 4));
  // At or past the end a read gives no bytes and raises no error.
  EXPECT_EQ(readAt(*in, 13, 4), "");
  EXPECT_EQ(readAt(*in, 1000, 4), "");
}

TEST_F(BinaryInput, SeesTheFileAsItIsNow) {
  put("live.bin", "abc");
  pc::DosFiles files;
  auto in = files.openBinary("live.bin");
  EXPECT_EQ(in->length(), 3u);
  put("live.bin", "abcdefgh");  // the same file, written anew
  EXPECT_EQ(in->length(), 8u);
  EXPECT_EQ(readAt(*in, 5, 10), "fgh");
  std::filesystem::resize_file("live.bin", 2);
  EXPECT_EQ(in->length(), 2u);
  EXPECT_EQ(readAt(*in, 1, 10), "b");
}

TEST_F(BinaryInput, OffsetsBeyondFourGigabytes) {
  const std::uint64_t size = (5ull << 30) + 3;
  put("huge.bin", "");
  std::filesystem::resize_file("huge.bin", size - 3);  // sparse
  {
    std::FILE* f = std::fopen("huge.bin", "ab");
    ASSERT_NE(f, nullptr);
    std::fputs("END", f);
    std::fclose(f);
  }
  pc::DosFiles files;
  auto in = files.openBinary("huge.bin");
  EXPECT_EQ(in->length(), size);
  // Starts on the last zero byte of the sparse part, so the 10 bytes asked for shrink to 4.
  EXPECT_EQ(readAt(*in, size - 4, 10), std::string("\0END", 4));
  EXPECT_EQ(files.length("HUGE.BIN"), size);
}

}  // namespace
