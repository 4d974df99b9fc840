/*
 * Checks how a browser page or a search chunk is fetched, either from a copy of the file's first
 * 32000 bytes or from the file itself. The tests compare the returned bytes with the content of a
 * MemoryFile and use its seek and read counters to show which way was taken. The page source and
 * the chunk reader work on the same open file, so its position can change between two pages.
 */
#include "reader/page_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "memory_file.h"
#include "reader/chunk_reader.h"
#include "reader/directory_paging.h"

namespace {

struct SourceCase {
  const char* what;
  std::size_t fileLength;
  std::int64_t offset, count;
  bool fromDisk;
};

TEST(PageSource, MemoryCopyServesWholeFilesAndPagesWithinTheHead) {
  // Both ends of the page decide for a file longer than 32000 bytes: it must start no later than
  // 30000 and end within the copy. So 30000 + 1701 = 31701 is served from memory, 30001 + 1000
  // goes to the disk although the copy holds those bytes, and 29000 + 4200 = 33200 runs past the
  // copy.
  const std::vector<SourceCase> cases = {
      {"32000 bytes are held whole", 32000, 31000, 1000, false},
      {"32001 bytes: a page at 30000 within the head", 32001, 30000, 1701, false},
      {"32001 bytes: a page past 30000", 32001, 30001, 1000, true},
      {"a page of long lines starting below 30000 runs past the head", 40000, 29000, 21 * 200,
       true},
      {"a page ending exactly at the head's end", 40000, 30000, 2000, false},
      {"a short file", 500, 0, 500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFile file(patternBytes(c.fileLength));
    kv::PageSource source(file, static_cast<std::int64_t>(c.fileLength));
    EXPECT_EQ(source.wholeFile(), c.fileLength <= 32000);
    EXPECT_EQ(source.headText(), file.bytes.substr(0, 32000));
    // Counted after the constructor has read the head, so that only the page's own read shows.
    const int readsBefore = file.reads;
    const std::string page(source.bytesAt(c.offset, c.count));
    EXPECT_EQ(page, file.bytes.substr(static_cast<std::size_t>(c.offset),
                                      static_cast<std::size_t>(c.count)));
    EXPECT_EQ(source.lastFromDisk(), c.fromDisk);
    EXPECT_EQ(file.reads - readsBefore, c.fromDisk ? 1 : 0);
    EXPECT_EQ(source.diskContinues(), c.fromDisk);
  }
}

TEST(PageSource, SuccessiveDiskPagesGoOnWithoutRepositioning) {
  MemoryFile file(patternBytes(200000));
  kv::PageSource source(file, 200000);
  const int seeksAtOpen = file.seeks;
  constexpr std::int64_t page = 1701;
  source.bytesAt(40000, page);
  EXPECT_EQ(file.seeks, seeksAtOpen + 1);
  // The first page left the file at 41701, just where this one starts, so no seek is due.
  source.bytesAt(40000 + page, page);  // PgDn after a disk read
  source.bytesAt(40000 + 2 * page, page);
  EXPECT_EQ(file.seeks, seeksAtOpen + 1);
  // The file now stands at 45103 and the page wanted starts at 41701.
  source.bytesAt(40000 + page, page);  // PgUp goes back
  EXPECT_EQ(file.seeks, seeksAtOpen + 2);
  file.at = 5;  // someone else moved the file (the search)
  source.bytesAt(40000 + 2 * page, page);
  EXPECT_EQ(file.seeks, seeksAtOpen + 3);
  source.bytesAt(0, page);  // from memory: the note is cleared
  EXPECT_FALSE(source.diskContinues());
  file.at = 40000 + 3 * page;  // even standing at the offset, a page after memory repositions
  source.bytesAt(40000 + 3 * page, page);
  EXPECT_EQ(file.seeks, seeksAtOpen + 4);
  EXPECT_EQ(std::string(source.bytesAt(40000 + 4 * page, page)),
            file.bytes.substr(40000 + 4 * page, page));
}

TEST(PageSource, AFileThatShrankEndsWhereAReadComesUpShort) {
  MemoryFile file(patternBytes(100000));
  kv::PageSource source(file, 100000);
  // The source was told 100000 bytes. A page at 49000 now gets 1000 of its 1701 bytes, and that
  // short read lowers the known length to 50000.
  file.bytes.resize(50000);
  EXPECT_EQ(std::string(source.bytesAt(49000, 1701)), file.bytes.substr(49000));
  EXPECT_EQ(source.knownLength(), 50000);
  EXPECT_EQ(source.bytesAt(60000, 1701), "");
  EXPECT_EQ(source.knownLength(), 50000);
  // Shrunk before the memory copy was read: the copy and the length are what was there.
  MemoryFile shrunk(patternBytes(300));
  kv::PageSource early(shrunk, 20000);
  EXPECT_EQ(early.headText(), shrunk.bytes);
  EXPECT_EQ(early.knownLength(), 300);
  EXPECT_EQ(std::string(early.bytesAt(200, 1701)), shrunk.bytes.substr(200));
  EXPECT_EQ(early.bytesAt(1000, 1701), "");
  // The search's chunks end there too.
  kv::ChunkReader chunks(file, 100000, source.wholeFile(), source.headText());
  EXPECT_EQ(std::string(chunks.chunkAt(49000, 1701)), file.bytes.substr(49000));
  EXPECT_EQ(chunks.chunkAt(60000, 1701), "");
}

TEST(ChunkReader, ReadsAheadInLargeSequentialReadsAndKeepsTheBytes) {
  constexpr std::int64_t length = 5'000'000, page = 1701;
  MemoryFile file(patternBytes(length));
  kv::PageSource source(file, length);
  const int readsAtOpen = file.reads;
  kv::ChunkReader chunks(file, length, source.wholeFile(), source.headText());
  const int seeks = file.seeks;
  std::int64_t offset = 0;
  bool last = false;
  int fromDisk = 0;
  while (true) {
    const std::string chunk(chunks.chunkAt(offset, page));
    ASSERT_EQ(chunk, file.bytes.substr(static_cast<std::size_t>(offset), page)) << offset;
    EXPECT_EQ(chunks.lastFromDisk(), offset > 30000);
    fromDisk += chunks.lastFromDisk() ? 1 : 0;
    if (last) break;
    offset += page;
    if (offset + page >= length) {
      // The final chunk starts at 4998299 instead of 4999239, so its first 940 bytes were already
      // delivered. They must come from the kept bytes, or the seek and byte counts below would
      // rise.
      offset = length - page;
      last = true;
    }
  }
  // There are 2940 chunks, of which the first 18 come from memory, leaving 2922.
  EXPECT_GT(fromDisk, 2900);
  EXPECT_LE(file.reads - readsAtOpen, 6);  // about 1 MiB a read
  EXPECT_EQ(file.seeks - seeks, 1);        // only the first disk read positions the file
  // The head once, then each byte from the first disk chunk (the 19th, at 18 pages) once.
  EXPECT_EQ(file.bytesRead, static_cast<std::uint64_t>(32000 + length - 18 * page));
}

}  // namespace
