// The catalog search for scripts: every entry's directory file in catalog order, each matching
// line once with its number, folded as the browser folds, with no match lost where the browser's
// chunks or the scan's blocks and pieces meet.
#include "reader/catalog_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

#include "lib/input/keys.h"
#include "platform/json_text.h"
#include "platform/machine.h"
#include "platform/output_blocks.h"
#include "reader/directory_search.h"
#include "reader/directory_view.h"
#include "reader/matching_lines.h"
#include "reader/search_output.h"
#include "reader_fixture.h"
#include "support/deep_folder.h"

namespace {

// The writer's output for `hits`, through blocks of 64 bytes; each block but the last nearly full
// (a line number needs 20 free bytes).
std::string written(kv::HitWriter::Form form, bool utf8, const std::vector<kv::CatalogHit>& hits) {
  std::string bytes;
  bool shortBlock = false;
  {
    pc::OutputBlocks out(
        [&](std::string_view block) {
          EXPECT_FALSE(shortBlock) << "a short block before the last";
          shortBlock = block.size() < 64 - 20;
          return bytes.append(block), true;
        },
        64);
    kv::HitWriter writer(out, form, utf8);
    for (const kv::CatalogHit& hit : hits) writer.hit(hit);
  }
  return bytes;
}

struct CatalogSearchTest : ReaderFixture {
  struct Run {
    std::vector<std::string> hits;  // "FILE:N:LINE" in UTF-8
    std::vector<std::string> problems;
    kv::CatalogSearchResult result;
  };
  static Run search(std::string_view needle, std::optional<kv::ListDate> since = {}) {
    Run run;
    std::string text;
    {
      pc::OutputBlocks out([&](std::string_view bytes) { return text.append(bytes), true; });
      kv::HitWriter writer(out, kv::HitWriter::Form::text, true);
      run.result = kv::searchCatalog(
          {std::string(needle), since}, [&](const kv::CatalogHit& hit) { writer.hit(hit); },
          [&](const std::string& problem) { run.problems.push_back(problem); });
    }
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start) + 1;
      run.hits.push_back(text.substr(start, end - start));
      start = end;
    }
    return run;
  }
};

TEST_F(CatalogSearchTest, HitsOfEveryEntryInCatalogOrderAndAMissingFileIsNamed) {
  ScratchFolder::write("DIR.CAT",
                       "\"\",\".DIR\"\r\n1,GAM,Games\r\n2,GONE,Missing\r\n3,UTL,\"Utilities\"\r\n");
  ScratchFolder::write("GAM.DIR", "CHESS.ZIP chess game\r\nGO.ZIP Go, a board Game\r\n");
  ScratchFolder::write("UTL.DIR", "ZIP.EXE packer\r\n\r\nGAMEPAD.COM driver\r\nlast GAME");
  const Run run = search("game");
  const std::vector<std::string> hits = {"GAM.DIR:1:CHESS.ZIP chess game\n",
                                         "GAM.DIR:2:GO.ZIP Go, a board Game\n",
                                         "UTL.DIR:3:GAMEPAD.COM driver\n", "UTL.DIR:4:last GAME\n"};
  EXPECT_EQ(run.hits, hits);
  EXPECT_EQ(run.problems, std::vector<std::string>{"GONE.DIR: file not found"});
  EXPECT_TRUE(run.result.matched);
  EXPECT_FALSE(run.result.failed) << "a missing file is no failure; NA cells are not entries";
  EXPECT_FALSE(search("nowhere").result.matched);
}

TEST_F(CatalogSearchTest, ProblemsOfTheCatalogAndOfRefusedNames) {
  EXPECT_EQ(search("x").problems, std::vector<std::string>{"cannot find DIR.CAT"});
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n1,A");
  const Run broken = search("x");
  EXPECT_TRUE(broken.result.failed);
  EXPECT_EQ(broken.problems, std::vector<std::string>{"DIR.CAT: error 62, input past end"});
  ScratchFolder::write("DIR.CAT", "\"../\",\".DIR\"\r\n1,A,Outside\r\n");
  ScratchFolder::write("../A.DIR", "x marks the spot\r\n");
  const Run refused = search("x");
  EXPECT_TRUE(refused.result.failed);
  EXPECT_FALSE(refused.result.matched);
  EXPECT_EQ(refused.problems, std::vector<std::string>{"../A.DIR: error 76, path not found"});
  std::filesystem::remove("../A.DIR");
}

// A catalog whose prefix leads through many folders makes names longer than a line shows.
TEST_F(CatalogSearchTest, NamesLongerThan200CharactersAreCutInHitsAndProblems) {
  const DeepFolder deep = makeDeepFolder();
  const std::string& prefix = deep.dosPath;
  ScratchFolder::write("DIR.CAT", "\"" + prefix + "\",.DIR\r\n1,GEN,General\r\n2,GONE,Gone\r\n");
  ScratchFolder::write((deep.host / "GEN.DIR").string(), "a word\r\n");
  const Run run = search("word");
  EXPECT_EQ(run.hits, std::vector<std::string>{cutName(prefix + "GEN.DIR") + ":1:a word\n"});
  EXPECT_EQ(run.problems,
            std::vector<std::string>{cutName(prefix + "GONE.DIR") + ": file not found"});
  const std::string fileName = prefix + "GEN.DIR";
  const kv::CatalogHit hit{"General", fileName, 1, "a word"};
  EXPECT_NE(written(kv::HitWriter::Form::json, true, {hit})
                .find("\"file\": " + pc::jsonString(cutName(prefix + "GEN.DIR")) + ","),
            std::string::npos);
}

TEST_F(CatalogSearchTest, AMatchAcrossTheBrowsersChunkBoundaryIsFound) {
  // 20 lines of 79 characters, then a longer one: the browser's chunks are 1701 bytes, and
  // "needle" takes bytes 1698-1703 of the file.
  std::string bytes = directoryBytes(20);
  std::string wide(150, '-');
  wide.replace(1698 - bytes.size(), 6, "needle");
  bytes += wide + "\r\n" + directoryBytes(100).substr(20 * 81);
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n1,WIDE,Wide\r\n");
  ScratchFolder::write("WIDE.DIR", bytes);
  kv::DirectoryView view("WIDE.DIR", mouse);
  ASSERT_EQ(view.position().pageBytes, 1701);
  backend->key("x");
  kv::searchFor(view, "needle");
  EXPECT_EQ(screen().text(24, 45, 31), "Search complete - press any key")
      << "the browser misses it";
  EXPECT_EQ(search("NEEDLE").hits, std::vector<std::string>{"WIDE.DIR:21:" + wide + "\n"});
}

TEST_F(CatalogSearchTest, FoldingLineEndsAndTheShownCharacters) {
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n1,CP,\"Caf\x82s\"\r\n2,LF,Unix\r\n");
  // É (144) is found by é (130); a lone LF inside a CR LF line is left out as on the screen;
  // control codes come out as their glyphs.
  ScratchFolder::write("CP.DIR", "CAF\x90 NOIR\r\nbell\x07 esc\x1b nul\0 x\r\nsplit wo\nrd\r\n"s);
  ScratchFolder::write("LF.DIR", "one cafe\ntwo CAF\x82\n");
  const auto text = kv::searchTextToCp437("caf\xc3\xa9", true);
  ASSERT_EQ(text, std::optional<std::string>("caf\x82"));
  const std::vector<std::string> hits = {"CP.DIR:1:CAF\u00c9 NOIR\n", "LF.DIR:2:two CAF\u00e9\n"};
  EXPECT_EQ(search(*text).hits, hits);
  EXPECT_EQ(search("ESC").hits, std::vector<std::string>{"CP.DIR:2:bell\u2022 esc\u2190 nul  x\n"});
  EXPECT_EQ(search("WORD").hits, std::vector<std::string>{"CP.DIR:3:split word\n"});
  EXPECT_FALSE(kv::searchTextToCp437("caf\xc3\xa9", false)) << "outside UTF-8: ASCII only";
  EXPECT_FALSE(kv::searchTextToCp437("tab\there", true));
  EXPECT_FALSE(kv::searchTextToCp437("\xe2\x82\xac", true)) << "the euro sign has no code";
  EXPECT_EQ(kv::shownText("caf\x82\x07", false), "caf??");
}

TEST_F(CatalogSearchTest, JsonEscapesAndKeepsEveryFieldInUtf8) {
  const kv::CatalogHit hit{"Say \"hi\" \\ caf\x82", "A.DIR", 7, "x\x01y"};
  EXPECT_EQ(written(kv::HitWriter::Form::json, true, {hit}),
            "{\"entry\": \"Say \\\"hi\\\" \\\\ caf\u00e9\", \"file\": \"A.DIR\", \"line\": 7, "
            "\"text\": \"x\u263ay\"}\n");
}

// Every code in every place of a line, through blocks far smaller than the hits: the writer's
// runs and table give what the glyph table and the JSON string give one byte at a time.
TEST_F(CatalogSearchTest, TheWritersBytesAreThoseOfTheGlyphTableInEveryForm) {
  std::string every;
  for (int code = 0; code < 256; ++code) every += static_cast<char>(code);
  std::vector<std::string> lines = {every, std::string(40, 'a') + every + std::string(40, '"'),
                                    "plain ASCII line of more than sixteen bytes", ""};
  std::vector<kv::CatalogHit> hits;
  std::string text, textAscii, json;
  std::uint64_t number = 1;
  for (const std::string& line : lines) {
    for (const char* file : {"A.DIR", "B\x81.DIR"}) {
      hits.push_back({"Entry \x82", file, number, line});
      const std::string tail = std::string(":").append(std::to_string(number)).append(":");
      text += kv::shownText(file, true) + tail + kv::shownText(line, true) + "\n";
      textAscii += kv::shownText(file, false) + tail + kv::shownText(line, false) + "\n";
      json += "{\"entry\": " + pc::jsonString("Entry \x82") +
              ", \"file\": " + pc::jsonString(file) + ", \"line\": " + std::to_string(number) +
              ", \"text\": " + pc::jsonString(line) + "}\n";
      number = number * 977 + 1;
    }
  }
  EXPECT_EQ(written(kv::HitWriter::Form::text, true, hits), text);
  EXPECT_EQ(written(kv::HitWriter::Form::text, false, hits), textAscii);
  EXPECT_EQ(written(kv::HitWriter::Form::json, true, hits), json);
  EXPECT_EQ(written(kv::HitWriter::Form::json, false, hits), json) << "JSON is always UTF-8";
}

// Lines found by the scan itself, over a real file: blocks and pieces meet inside matches.
std::vector<std::string> scanLines(const std::string& bytes, const std::string& needle) {
  ScratchFolder::write("SCAN.DIR", bytes);
  const auto file = pc::machine().files.openBinary("SCAN.DIR");
  std::vector<std::string> found;
  kv::MatchingLines(*file, needle).scan([&](std::uint64_t n, std::string_view line) {
    found.push_back(std::to_string(n) + ":" + std::string(line.substr(0, 12)));
  });
  return found;
}

TEST_F(CatalogSearchTest, MatchesWhereBlocksAndPiecesOfALongLineMeet) {
  constexpr std::size_t block = kv::MatchingLines::blockBytes;
  std::string bytes;
  std::size_t lines = 0;
  const auto addLine = [&](std::size_t length) {
    bytes.append(length, '.').append("\r\n");
    ++lines;
  };
  // "NEEDLE" across the first block's end; a line whose CR is the second block's last byte and
  // whose LF begins the third, holding "needle".
  while (bytes.size() < block + 100) addLine(99);
  bytes.replace(block - 3, 6, "NEEDLE");
  const std::size_t firstLine = (block - 3) / 101 + 1;
  while (bytes.size() < 2 * block - 200) addLine(99);
  addLine(2 * block - 1 - bytes.size());
  ASSERT_EQ(bytes[2 * block - 1], '\r');
  bytes.replace(2 * block - 10, 6, "needle");
  const std::size_t secondLine = lines;
  addLine(0);
  while (bytes.size() < 3 * block) addLine(99);
  const std::vector<std::string> found = scanLines(bytes, "NEEDLE");
  const std::vector<std::string> expected = {std::to_string(firstLine) + ":............",
                                             std::to_string(secondLine) + ":............"};
  EXPECT_EQ(found, expected);
  // A line of 3 MiB without an end, with the text across the first piece's end and again
  // later: reported once, with the second piece, which the overlap lets begin before it.
  std::string longLine(3 * kv::MatchingLines::pieceBytes, 'z');
  longLine.replace(kv::MatchingLines::pieceBytes - 2, 6, "needle");
  longLine.replace(2 * kv::MatchingLines::pieceBytes + 5, 6, "needle");
  EXPECT_EQ(scanLines("first\r\n" + longLine + "\r\nneedle\r\n", "NEEDLE"),
            (std::vector<std::string>{"2:zzzneedlezzz", "3:needle"}));
}

}  // namespace
