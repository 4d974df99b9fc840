// Lines read in large blocks, from the end or only where a mark begins them: the same lines as
// the forward reader gives, with long lines cut, for every kind of line end and every place a
// block edge can fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include "dos_test_folder.h"
#include "platform/dos_files.h"
#include "platform/host_faults.h"
#include "support/forward_cut_lines.h"

namespace {

using BlockLineReaders = DosTestFolder;

constexpr pc::LineCut smallCut{8, 3};

using Lines = CutLines;
using TakeLine = std::function<void(const pc::CutLine&)>;

// The forward reader's lines, cut.
Lines forwardLines(pc::DosFiles& files, pc::LineCut cut) {
  auto in = files.openInput("IN.TXT");
  return forwardCutLines(*in, cut);
}

Lines backwardLines(pc::ReverseTextInput& in) {
  Lines lines;
  pc::ReverseTextInput::Line line;
  while (in.previousLine(line)) lines.emplace_back(line.text, line.cut);
  EXPECT_FALSE(in.previousLine(line));
  return lines;
}

// Chain lines, lines that hold only the mark or part of it, CR LF, lone LFs and long lines:
// with blocks of a few bytes they lie across the edges of the search's ranges, which helper
// threads search at once.
std::string markedLinesAtRangeEdges() {
  std::string text = "\\FMS CH A.DIR\r\n" + std::string(13, 'x') + "\r\n#" + std::string(40, 'l') +
                     "\r\n\\FMS CH B\r\n#\r\n\r\n\\FMS C\r\n#b\n#c\r\n";
  for (int i = 0; i < 40; ++i) text += "#\r\n#ab\r\nentry " + std::to_string(i) + "\r\n";
  return text + "\\FMS CH " + std::string(30, 'n') + ".DIR";
}

// How many of `lines` are `length` bytes long or longer (a cut line is longer than its kept
// bytes).
std::uint64_t linesOfAtLeast(const Lines& lines, std::size_t length) {
  return static_cast<std::uint64_t>(std::count_if(
      lines.begin(), lines.end(),
      [length](const auto& line) { return line.second || line.first.size() >= length; }));
}

// The reverse reader's lines, and their count by length from the line ends alone (a scan with no
// mark, which finds no line).
TEST_F(BlockLineReaders, FromTheEndTheyAreTheForwardLinesLastFirstWhereverABlockEnds) {
  const std::string bufferEdge(64 * 1024 - 1, 'e');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"CR LF", "one\r\ntwo\r\n"},
      {"last line without end", "one\r\ntwo"},
      {"lone CR ends a line", "one\rtwo\r\n"},
      {"empty lines", "\r\n\r\nx\r\n"},
      {"CR CR LF is an empty line", "a\r\r\nb"},
      {"LF inside a CR LF file is a byte", "a\r\nb\nc\r\nd\n"},
      {"LF after CR LF starts the next line", "a\r\n\nb\r\n\n"},
      {"LF file", "one\ntwo\n\nthree"},
      {"LF file still ends lines at CR LF", "one\ntwo\r\nthree\n"},
      {"LF file with lone CRs", "a\n\r\nb\rc\r\r\n\n"},
      {"only line ends", "\n\n\r"},
      {"a lone LF", "\n"},
      {"a lone CR LF", "\r\n"},
      {"byte 26 is a byte", "a\x1a\r\n\x1a"},
      {"empty file", ""},
      {"no line end", "just one line"},
      {"CR at the very end", "last\r"},
      {"long lines cut", "0123456789abcdef\r\nshort\r\n0123456789ABCDEFGHIJ"},
      {"long LF lines with an LF first", "\n0123456789abcdef\n\n0123456789abcdefgh\r\n"},
      {"a line one past the kept bytes", "012345678\r\n01234567\r\n"},
      {"an LF that starts a long line", "x\r\n\n0123456789abcdef\r\n"},
      {"CR LF across the forward buffer's edge", bufferEdge + "\r\nnext\r\n"},
      {"a long line of many blocks", std::string(300000, 'm') + "\r\nn"},
      {"line ends and long lines across range edges", markedLinesAtRangeEdges()},
  };
  pc::DosFiles files;
  for (const auto& [what, bytes] : cases) {
    put("in.txt", bytes);
    for (const pc::LineCut cut : {smallCut, pc::LineCut{1 << 20, 3}}) {
      Lines expected = forwardLines(files, cut);
      std::reverse(expected.begin(), expected.end());
      for (const std::size_t block : {1, 2, 3, 5, 16, 1 << 20}) {
        if (block < 16 && bytes.size() > 4096) continue;  // a read a byte: slow, nothing new
        SCOPED_TRACE(std::string(what) + ", block " + std::to_string(block) + ", kept " +
                     std::to_string(cut.keptBytes));
        auto in = files.openReverseInput("IN.TXT", cut, block);
        for (const std::size_t length : {1, 3, 8}) {
          const auto noLine = [](const pc::CutLine& line) { ADD_FAILURE() << line.text; };
          EXPECT_EQ(in->forEachLineBeginningWithCounting("", noLine, length),
                    linesOfAtLeast(expected, length))
              << length;
        }
        EXPECT_EQ(backwardLines(*in), expected);
      }
    }
  }
}

// The lines of `files`' IN.TXT that begin with `mark`, searched in blocks of `block` bytes.
Lines markedLines(pc::DosFiles& files, std::string_view mark, pc::LineCut cut, std::size_t block) {
  Lines marked;
  files.forEachLineBeginningWith(
      "IN.TXT", mark, cut,
      [&marked](const pc::CutLine& line) { marked.emplace_back(line.text, line.cut); }, block);
  return marked;
}

TEST_F(BlockLineReaders, MarkedLinesAreTheForwardLinesThatBeginWithTheMarkInOrder) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"CR LF", "#one\r\nno #\r\n#two\r\n#"},
      {"first line", "#first"},
      {"a mark inside a line", "a#b\r\n##\r\n"},
      {"LF inside a CR LF file is a byte", "x\r\na\n#b\r\n\n#c\r\n"},
      {"LF file", "x\n#a\n\n#b\r\n#c\r#d"},
      {"an LF file with the mark first", "#a\n#b\n"},
      {"long marked lines cut", "#0123456789abcdef\r\n#short\r\n#0123456789ABCDEFGHIJ"},
      {"a marked line of many blocks", "x\r\n#" + std::string(300000, 'm') + "\r\n#n\r\n"},
      {"marks, line ends and long lines across range edges", markedLinesAtRangeEdges()},
      {"an LF file's marks across range edges",
       "y\n#\n\\FMS CH\n#" + std::string(20, 'z') + "\n\r\n#q\r#r\n\\FMS CH Z.DIR\n"},
      {"no mark", "one\r\ntwo\r\n"},
      {"empty file", ""},
  };
  pc::DosFiles files;
  for (const auto& [what, bytes] : cases) {
    put("in.txt", bytes);
    for (const std::string_view mark : {"#", "\\FMS CH"}) {
      for (const pc::LineCut cut : {smallCut, pc::LineCut{1 << 20, 3}}) {
        Lines expected;
        for (auto& line : forwardLines(files, cut))
          if (line.first.starts_with(mark)) expected.push_back(std::move(line));
        for (const std::size_t block : {1, 2, 3, 5, 16, 1 << 20}) {
          if (block < 16 && bytes.size() > 4096) continue;
          SCOPED_TRACE(std::string(what) + ", mark " + std::string(mark) + ", block " +
                       std::to_string(block) + ", kept " + std::to_string(cut.keptBytes));
          EXPECT_EQ(markedLines(files, mark, cut, block), expected);
          // The reader's scan: the same lines, and from the same reads the count by length.
          for (const std::size_t length : {1, 3, 8}) {
            Lines fromReader;
            const std::uint64_t counted = files.openReverseInput("IN.TXT", cut, block)
                                              ->forEachLineBeginningWithCounting(
                                                  mark,
                                                  [&fromReader](const pc::CutLine& line) {
                                                    fromReader.emplace_back(line.text, line.cut);
                                                  },
                                                  length);
            EXPECT_EQ(fromReader, expected) << length;
            EXPECT_EQ(counted, linesOfAtLeast(forwardLines(files, cut), length)) << length;
          }
        }
      }
    }
  }
}

TEST_F(BlockLineReaders, AFailedReadAnywhereInASearchOfManyRangesIsRaisedAfterTheLinesBeforeIt) {
  put("in.txt", markedLinesAtRangeEdges());
  pc::DosFiles files;
  const Lines all = markedLines(files, "#", smallCut, 16);
  // The search by name, and the reader's search that counts lines too.
  const std::vector<std::function<void(const TakeLine&)>> searches = {
      [&files](const TakeLine& take) {
        files.forEachLineBeginningWith("IN.TXT", "#", smallCut, take, 16);
      },
      [&files](const TakeLine& take) {
        files.openReverseInput("IN.TXT", smallCut, 16)
            ->forEachLineBeginningWithCounting("#", take, 3);
      },
  };
  for (const auto& search : searches) {
    for (long n = 0;; ++n) {
      SCOPED_TRACE(n);
      Lines marked;
      pc::hostfaults::failAfter(n, EIO);
      const int code = errorCodeOf([&] {
        search([&marked](const pc::CutLine& line) { marked.emplace_back(line.text, line.cut); });
      });
      const bool fired = pc::hostfaults::fired();
      pc::hostfaults::clear();
      if (!fired) {
        EXPECT_EQ(marked, all);
        break;
      }
      if (code == 0) {
        EXPECT_EQ(marked, all);  // the close failed, which a search does not report
        continue;
      }
      EXPECT_EQ(code, pc::err::deviceIoError);
      ASSERT_LE(marked.size(), all.size());
      EXPECT_TRUE(std::equal(marked.begin(), marked.end(), all.begin()));
    }
  }
}

TEST_F(BlockLineReaders, AFileCutShortWhileReadFromTheEndIsInputPastEnd) {
  put("in.txt", std::string(100, 'a') + "\r\n" + std::string(100, 'b') + "\r\n");
  pc::DosFiles files;
  auto in = files.openReverseInput("IN.TXT", smallCut, 64);
  pc::ReverseTextInput::Line line;
  ASSERT_TRUE(in->previousLine(line));
  put("in.txt", std::string(50, 'a'));
  EXPECT_EQ(errorCodeOf([&] {
              while (in->previousLine(line)) {
              }
            }),
            pc::err::inputPastEnd);
}

TEST_F(BlockLineReaders, AMissingFileIsNotFound) {
  pc::DosFiles files;
  EXPECT_EQ(errorCodeOf([&] { files.openReverseInput("NONE.TXT", smallCut); }),
            pc::err::fileNotFound);
  EXPECT_EQ(errorCodeOf([&] {
              files.forEachLineBeginningWith("NONE.TXT", "#", smallCut, [](const pc::CutLine&) {});
            }),
            pc::err::fileNotFound);
}

}  // namespace
