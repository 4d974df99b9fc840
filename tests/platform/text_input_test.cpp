/*
 * Writes small files with put and checks how the inputs that DosFiles opens cut them into lines
 * and bytes. Three helpers drain a file through readLine, nextLine and nextPiece, and one table of
 * cases goes through all three, so the three ways of reading must agree on where a line ends. The
 * later tests take bytes and lines from one input in turn, which works because both move the same
 * position, and check the length and what a closed input does.
 */
#include <gtest/gtest.h>

#include <utility>

#include "dos_test_folder.h"
#include "platform/dos_files.h"

namespace {

using TextInput = DosTestFolder;

std::vector<std::string> allLines(pc::DosFiles& files, const std::string& name, bool stop26) {
  auto in = files.openInput(name, stop26);
  std::vector<std::string> lines;
  while (!in->atEnd()) lines.push_back(in->readLine());
  // readLine has no return value that means "no more lines", since "" is a valid empty line, so
  // one call too many has to raise the error.
  EXPECT_EQ(errorCodeOf([&] { in->readLine(); }), pc::err::inputPastEnd);
  return lines;
}

// The same lines through nextLine, which hands each line out in place where it can.
std::vector<std::string> viewedLines(pc::DosFiles& files, const std::string& name, bool stop26) {
  auto in = files.openInput(name, stop26);
  std::vector<std::string> lines;
  std::string_view line;
  while (in->nextLine(line)) lines.emplace_back(line);
  // Asking again past the end gives false once more, where readLine would raise inputPastEnd.
  EXPECT_FALSE(in->nextLine(line));
  EXPECT_TRUE(in->atEnd());
  return lines;
}

// The same lines through nextPiece, which hands out at most a buffer's worth (64 KiB) at a time.
std::vector<std::string> piecedLines(pc::DosFiles& files, const std::string& name, bool stop26) {
  auto in = files.openInput(name, stop26);
  std::vector<std::string> lines;
  std::string_view piece;
  bool ended = false;
  while (in->nextPiece(piece, ended)) {
    // Copied before the next call, which puts another view into piece.
    std::string line(piece);
    // While ended is false the line has more to come, so the next call has to succeed. A line of
    // 300000 bytes takes at least five pieces of up to 65536.
    while (!ended) {
      EXPECT_LE(piece.size(), 64u * 1024);
      EXPECT_TRUE(in->nextPiece(piece, ended));
      line += piece;
    }
    EXPECT_LE(piece.size(), 64u * 1024);
    lines.push_back(std::move(line));
  }
  EXPECT_FALSE(in->nextPiece(piece, ended));
  EXPECT_TRUE(in->atEnd());
  return lines;
}

TEST_F(TextInput, LinesEndAsDosEndsThem) {
  // The length is given because a string built from the bare literal would stop at the NUL and be
  // empty.
  const std::string nul("\0", 1);
  const std::string longLine(100000, 'x');
  const std::string bufferEdge(64 * 1024 - 1, 'e');  // its CR is the buffer's last byte
  struct Case {
    const char* what;
    std::string bytes;
    bool stop26;
    std::vector<std::string> lines;
  };
  // The first line end decides about LF: after "a\r\n" a lone LF is data, so "b\nc" stays one
  // line, while after "one\n" both LF and CR LF end a line. In the case across every buffer edge,
  // the second line spans bytes 40002 to 90001 and the third 90004 to 131073, so they cross 65536
  // and 131072.
  const std::vector<Case> cases = {
      {"CR LF", "one\r\ntwo\r\n", false, {"one", "two"}},
      {"last line without end", "one\r\ntwo", false, {"one", "two"}},
      {"lone CR ends a line", "one\rtwo\r\n", false, {"one", "two"}},
      {"empty lines", "\r\n\r\nx\r\n", false, {"", "", "x"}},
      {"CR CR LF is an empty line", "a\r\r\nb", false, {"a", "", "b"}},
      {"LF inside a CR LF file is a byte", "a\r\nb\nc\r\nd\n", false, {"a", "b\nc", "d\n"}},
      {"LF file", "one\ntwo\n\nthree", false, {"one", "two", "", "three"}},
      {"LF file still ends lines at CR LF", "one\ntwo\r\nthree\n", false, {"one", "two", "three"}},
      {"every byte value",
       "\x01\xff" + nul + "\x1a\x7f\r\n",
       false,
       {"\x01\xff" + nul + "\x1a\x7f"}},
      {"byte 26 ends the input when asked", "one\r\ntw\x1ao\r\nthree\r\n", true, {"one", "tw"}},
      {"byte 26 after the last line end", "one\r\n\x1a", true, {"one"}},
      {"byte 26 first", "\x1a rest", true, {}},
      {"byte 26 as data", "a\x1a\r\n", false, {"a\x1a"}},
      {"empty file", "", false, {}},
      {"long line", longLine + "\r\nnext", false, {longLine, "next"}},
      {"CR LF across the buffer edge", bufferEdge + "\r\nnext\r\n", false, {bufferEdge, "next"}},
      {"CR at the very end", "last\r", false, {"last"}},
      {"a line of many buffers",
       std::string(300000, 'm') + "\r\nn",
       false,
       {std::string(300000, 'm'), "n"}},
      {"a last line of many buffers without an end",
       "a\n" + std::string(200000, 'z'),
       false,
       {"a", std::string(200000, 'z')}},
      {"line filling the buffer",
       std::string(64 * 1024, 'f') + "\r\nnext",
       false,
       {std::string(64 * 1024, 'f'), "next"}},
      {"long last line without end", "a\r\n" + longLine, false, {"a", longLine}},
      {"long lines of an LF file", longLine + "\n" + longLine + "\n", false, {longLine, longLine}},
      {"byte 26 in a long line", longLine + "\x1a" + longLine, true, {longLine}},
      {"lines across every buffer edge",
       std::string(40000, 'a') + "\r\n" + std::string(50000, 'b') + "\r\n" +
           std::string(41070, 'c') + "\r\nd",
       false,
       {std::string(40000, 'a'), std::string(50000, 'b'), std::string(41070, 'c'), "d"}},
  };
  pc::DosFiles files;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("in.txt", c.bytes);
    EXPECT_EQ(allLines(files, "IN.TXT", c.stop26), c.lines);
    EXPECT_EQ(viewedLines(files, "IN.TXT", c.stop26), c.lines);
    EXPECT_EQ(piecedLines(files, "IN.TXT", c.stop26), c.lines);
  }
}

TEST_F(TextInput, BytesComeOneAtATimeForTheFieldReader) {
  // The literal is split because \x1aC would be read as one hex escape.
  put("cat.txt", std::string("A,\r\nB\x1a"
                             "C",
                             7));
  pc::DosFiles files;
  auto in = files.openInput("CAT.TXT", true);
  // The length counts the whole file, although reading stops at byte 26 after five bytes.
  EXPECT_EQ(in->length(), 7u);
  std::string seen;
  while (in->peekByte() >= 0) {
    const int peeked = in->peekByte();
    const int taken = in->readByte();
    EXPECT_EQ(peeked, taken);
    seen += static_cast<char>(taken);
  }
  EXPECT_EQ(seen, "A,\r\nB");
  // At the end readByte gives -1 again, the same value peekByte gave to stop the loop, and raises
  // no error.
  EXPECT_EQ(in->readByte(), -1);
  EXPECT_TRUE(in->atEnd());
}

TEST_F(TextInput, ReadByteAndReadLineShareThePosition) {
  put("mix.txt", "ab\ncd\nef");
  pc::DosFiles files;
  auto in = files.openInput("mix.txt");
  EXPECT_EQ(in->readByte(), 'a');
  EXPECT_EQ(in->readLine(), "b");  // the first line end was a lone LF: LF ends lines
  EXPECT_EQ(in->readLine(), "cd");
  EXPECT_EQ(in->readByte(), 'e');
  EXPECT_EQ(in->readLine(), "f");
  EXPECT_TRUE(in->atEnd());
}

TEST_F(TextInput, LengthIsTheFileSizeNowAndAClosedFileRefusesReads) {
  put("grow.txt", "12345");
  pc::DosFiles files;
  auto in = files.openInput("grow.txt");
  EXPECT_EQ(in->length(), 5u);
  // The file is rewritten while the input is open, so a length remembered from opening would still
  // say 5.
  put("grow.txt", "1234567890");
  EXPECT_EQ(in->length(), 10u);
  in->close();
  // A second close has to be harmless.
  in->close();
  EXPECT_EQ(errorCodeOf([&] { in->readLine(); }), pc::err::badFileNumber);
}

}  // namespace
