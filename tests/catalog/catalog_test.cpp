/*
 * Checks how DIR.CAT is read into a header and a grid of 108 cells, and how other code uses that
 * grid. Most tests hand bytes to load(), which writes them as DIR.CAT and runs kv::loadCatalog,
 * then compare cells with the expected entries or catch the run-time error. The cases go from the
 * syntax of a field through the choice and order of entries to the ends of files, a missing
 * catalog and oversized or random input. The last test runs the catalog search and the batch merge
 * over one catalog and expects both to visit the same files.
 */
#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalog/catalog_fields.h"
#include "merger/batch_merge.h"
#include "platform/program_end.h"
#include "platform/run_time_error.h"
#include "reader/catalog_search.h"
#include "support/scratch_folder.h"
#include "support/test_machine.h"

namespace {

struct Loaded {
  kv::CatalogHeader header;
  kv::CatalogGrid grid;
};

struct CatalogTest : ::testing::Test {
  ScratchFolder folder;
  TestMachine t;

  Loaded load(std::string_view bytes) {
    ScratchFolder::write("DIR.CAT", bytes);
    Loaded loaded;
    kv::loadCatalog(loaded.header, loaded.grid);
    return loaded;
  }
  // Entry number i of the generated catalogs.
  static kv::CatalogEntry entryOf(int i) {
    return {std::string("N").append(std::to_string(i)),
            std::string("Entry ").append(std::to_string(i))};
  }
  // The usual layout: a header line, then one "number,name,description" line per entry.
  static std::string catalogOf(int entries, int firstNumber = 1) {
    // The numbers run on past 999, where the loader skips entries: catalogOf(5000, 1000) numbers
    // them 1000 to 5999, and none takes a cell.
    std::string text = "C:\\CAT\\,.DIR\r\n";
    for (int number = firstNumber; number < firstNumber + entries; ++number) {
      const kv::CatalogEntry entry = entryOf(number);
      text.append(std::to_string(number)).append(",").append(entry.name).append(",");
      text.append(entry.description).append("\r\n");
    }
    return text;
  }
};

struct SyntaxCase {
  const char* what;
  std::string bytes;
  std::string prefix, suffix;
  std::vector<kv::CatalogEntry> entries;  // the first cells in fill order; the rest stay empty
};

TEST_F(CatalogTest, FieldSyntax) {
  // The byte 26 case splits its literal after \x1a because a hex escape runs on over the hex
  // digits that follow and would take in the 2.
  const std::vector<SyntaxCase> cases = {
      {"usual layout",
       "D:\\CAT\\,.DIR\r\n1,GAMES,Games\r\n2,UTIL,Utilities\r\n",
       "D:\\CAT\\",
       ".DIR",
       {{"GAMES", "Games"}, {"UTIL", "Utilities"}}},
      {"quoted comma",
       "\"P\",\".X\"\r\n1,A,\"Games, cards and dice\"\r\n",
       "P",
       ".X",
       {{"A", "Games, cards and dice"}}},
      {"blanks skipped in front, kept inside quotes, dropped behind plain fields",
       "  P  ,   S\r\n   1,  NAME  ,\"  two blanks \"\r\n",
       "P",
       "S",
       {{"NAME", "  two blanks "}}},
      {"line feed and tab dropped inside a plain field",
       "P,S\r\n1,NA\tME,de\nsc\r\n",
       "P",
       "S",
       {{"NAME", "desc"}}},
      {"line ends inside quotes belong to the value",
       "P,S\r\n1,N,\"one\r\ntwo\"\r\n",
       "P",
       "S",
       {{"N", "one\r\ntwo"}}},
      {"fields spread over lines read like commas",
       "P\r\nS\r\n1\r\nN\r\nD\r\n2,M,E",
       "P",
       "S",
       {{"N", "D"}, {"M", "E"}}},
      {"after a closing quote blanks, tabs and line feeds pass, a comma ends",
       "\"P\" \t\n,\"S\"\r\n1,\"N\"  ,D\r\n",
       "P",
       "S",
       {{"N", "D"}}},
      {"after a closing quote another character begins the next field",
       "\"P\"S,1,N,D\r\n",
       "P",
       "S",
       {{"N", "D"}}},
      {"empty header fields", ",\r\n1,N,D\r\n", "", "", {{"N", "D"}}},
      {"a lone carriage return ends a field", "P\rS\r1\rN\rD", "P", "S", {{"N", "D"}}},
      {"byte 26 ends the input",
       "P,S\r\n1,A,a\r\n\x1a"
       "2,B,b\r\n",
       "P",
       "S",
       {{"A", "a"}}},
      {"an unclosed quote runs to the end",
       "P,S\r\n1,N,\"open, to the end",
       "P",
       "S",
       {{"N", "open, to the end"}}},
      {"a description keeps its first 33 characters",
       "P,S\r\n1,N,1234567890123456789012345678901234567890\r\n",
       "P",
       "S",
       {{"N", "123456789012345678901234567890123"}}},
      {"only the header", "P,S\r\n", "P", "S", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = load(c.bytes);
    EXPECT_EQ(loaded.header.prefix, c.prefix);
    EXPECT_EQ(loaded.header.suffix, c.suffix);
    kv::CatalogCell cell;
    // The walk goes on past the listed entries, so an entry too many shows up as a cell that
    // differs from a default CatalogEntry.
    for (int i = 0; i < kv::catalogCells; ++i, kv::advanceCell(cell)) {
      const kv::CatalogEntry expected = i < static_cast<int>(c.entries.size())
                                            ? c.entries[static_cast<std::size_t>(i)]
                                            : kv::CatalogEntry{};
      EXPECT_EQ(loaded.grid.at(cell).name, expected.name) << "cell " << i;
      EXPECT_EQ(loaded.grid.at(cell).description, expected.description) << "cell " << i;
    }
  }
}

// The number under test stands in the first entry, and a second entry with the valid number 5
// follows: the name in cell 1 tells whether the first was taken. For "0" cell 1 holds SECOND and
// cell 2 stays NA; for "12abc" the leading 12 counts and cell 1 holds FIRST.
TEST_F(CatalogTest, OnlyNumbersFrom1To999ByTheirLeadingNumericPartTakeACell) {
  // The value is compared with its fraction: 999.5 is refused although "999." passes. Twenty nines
  // exceed 64 bits and must be refused, not wrap round into the range.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1", true},
      {"999", true},
      {"0", false},
      {"1000", false},
      {"x", false},
      {"", false},
      {"12abc", true},
      {"\" 7\"", true},
      {"0999", true},
      {"-5", false},
      {"000000000000000000001", true},
      {"99999999999999999999", false},
      {"+5", true},
      {"1.5", true},
      {"999.5", false},
      {"0.5", false},
      {".5", false},
      {"999.", true},
      {"-0", false},
  };
  for (const auto& [number, taken] : cases) {
    SCOPED_TRACE("number field [" + number + "]");
    const Loaded loaded = load("P,S\r\n" + number + ",FIRST,first\r\n5,SECOND,second\r\n");
    EXPECT_EQ(loaded.grid.at({1, 1, 1}).name, taken ? "FIRST" : "SECOND");
    EXPECT_EQ(loaded.grid.at({1, 1, 2}).name, taken ? "SECOND" : "NA");
  }
}

// A cell is given as page, column, row, with 18 rows to a column and 3 columns to a page: entry 19
// opens column 2, entry 54 fills the last cell of page 1 and entry 55 starts page 2. With 54
// entries the second page already counts as there, though its cells are all empty.
TEST_F(CatalogTest, EntriesFillColumnsThenPagesAndTheSecondPageNeedsAFullFirstPage) {
  struct Case {
    int entries;
    bool secondPage;
  };
  for (const Case c : {Case{0, false}, Case{19, false}, Case{53, false}, Case{54, true},
                       Case{55, true}, Case{120, true}}) {
    SCOPED_TRACE(c.entries);
    const Loaded loaded = load(catalogOf(c.entries));
    EXPECT_EQ(kv::hasSecondPage(loaded.grid), c.secondPage);
    kv::CatalogCell cell;
    for (int i = 1; i <= kv::catalogCells; ++i, kv::advanceCell(cell)) {
      const kv::CatalogEntry expected = i <= c.entries ? entryOf(i) : kv::CatalogEntry{};
      EXPECT_EQ(loaded.grid.at(cell).name, expected.name);
      EXPECT_EQ(loaded.grid.at(cell).description, expected.description);
    }
  }
  const Loaded loaded = load(catalogOf(55));
  EXPECT_EQ(loaded.grid.at({1, 2, 1}).name, "N19");
  EXPECT_EQ(loaded.grid.at({1, 3, 18}).name, "N54");
  EXPECT_EQ(loaded.grid.at({2, 1, 1}).name, "N55");
  EXPECT_EQ(kv::directoryFileName(loaded.header, loaded.grid, {2, 1, 1}), "C:\\CAT\\N55.DIR");
  EXPECT_EQ(kv::directoryFileName(loaded.header, loaded.grid, {2, 1, 2}), "C:\\CAT\\NA.DIR");
}

TEST_F(CatalogTest, SkippedEntriesTakeNoCell) {
  // The numbers do not choose the cell: 999 lands in cell 2, as the three refused entries before
  // it leave no gap.
  const Loaded loaded = load("P,S\r\n1,A,a\r\n0,B,b\r\nx,C,c\r\n1000,D,d\r\n999,E,e\r\n");
  EXPECT_EQ(loaded.grid.at({1, 1, 1}).name, "A");
  EXPECT_EQ(loaded.grid.at({1, 1, 2}).name, "E");
  EXPECT_EQ(loaded.grid.at({1, 1, 3}).name, "NA");
}

TEST_F(CatalogTest, FieldsAfterThe108thEntryAreNotRead) {
  // A cut-short 109th entry would be a read error if it were read.
  const Loaded loaded = load(catalogOf(108) + "109,CUT");
  EXPECT_EQ(loaded.grid.at({2, 3, 18}).name, "N108");
}

TEST_F(CatalogTest, AFieldReadAtTheEndOfTheFileIsInputPastEnd) {
  // The header needs two fields and an entry three; each case runs out before a field that is
  // still needed. In the last one blank lines follow the 2: they are harmless after a whole entry
  // but do not excuse one already begun.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"only blanks", "   "},
      {"header of one field", "PREFIX"},
      {"entry of one field", "P,S\r\n1,N,D\r\n2"},
      {"last line of two fields", "P,S\r\n1,N,D\r\n2,M\r\n"},
      {"byte 26 inside the last entry", "P,S\r\n1,N,D\r\n2,M\x1a,E\r\n"},
      {"an entry cut short before blank lines", "P,S\r\n1,N,D\r\n2\r\n\r\n"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    try {
      load(bytes);
      ADD_FAILURE() << "loaded";
    } catch (const pc::RunTimeError& error) {
      EXPECT_EQ(error.code, pc::err::inputPastEnd);
    }
  }
}

// Editors end files with a blank line, or leave blanks on it: no entry is cut short there.
TEST_F(CatalogTest, BlankLinesAfterTheLastEntryAreNoEntry) {
  // The number of blank lines matters because an entry has three fields: read as empty fields,
  // three lines would make a whole entry without a number, while one, two or four would run out
  // inside an entry and raise the read error.
  for (const std::string tail : {"\r\n", "   \r\n", "\t\r\n", "\r\n\r\n", "\r\n\r\n\r\n",
                                 "\r\n\r\n\r\n\r\n", "  ", " \r\n \r\n\x1a", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(tail));
    const Loaded loaded = load(catalogOf(2) + tail);
    EXPECT_EQ(loaded.grid.at({1, 1, 2}).name, "N2");
    EXPECT_EQ(loaded.grid.at({1, 1, 3}).name, kv::emptyName);
  }
  const Loaded headerOnly = load("P,S\r\n\r\n");
  EXPECT_EQ(headerOnly.header.suffix, "S");
  // Here line feeds alone end the lines: the 1 has to begin a new field after S for D to be the
  // description. The FieldSyntax case that drops a line feed inside a field has CR LF line ends.
  const Loaded lf = load("P,S\n1,N,D\n\n");
  EXPECT_EQ(lf.grid.at({1, 1, 1}).description, "D");
}

// A UTF-8 byte order mark that an editor put at the start is no part of the prefix; anywhere
// else its bytes are the field's.
TEST_F(CatalogTest, AByteOrderMarkAtTheStartIsSkipped) {
  // The quote right behind the mark still opens a quoted field, so the mark has to go before the
  // field is read.
  const Loaded marked = load("\xEF\xBB\xBF\"RBBS\",.DIR\r\n1,GEN,General\r\n");
  EXPECT_EQ(marked.header.prefix, "RBBS");
  EXPECT_EQ(marked.grid.at({1, 1, 1}).name, "GEN");
  // Only one whole mark is dropped: a second one, or just its first two bytes, stays in the
  // prefix. A prefix starting with a letter from A to F would be read as part of the hex escape
  // before it.
  EXPECT_EQ(load("\xEF\xBB\xBF\xEF\xBB\xBFP,S\r\n").header.prefix, "\xEF\xBB\xBFP");
  EXPECT_EQ(load("\xEF\xBBP,S\r\n").header.prefix, "\xEF\xBBP");
  EXPECT_EQ(load("P,\xEF\xBB\xBFS\r\n").header.suffix, "\xEF\xBB\xBFS");
}

TEST_F(CatalogTest, AMissingCatalogIsReportedWithTheBellAndEndsAfterTwoSeconds) {
  kv::CatalogHeader header;
  kv::CatalogGrid grid;
  const double start = t.backend->now();
  EXPECT_THROW(kv::loadCatalog(header, grid), pc::ProgramEnd);
  const std::string message = "*** Cannot find DIR.CAT file ***";
  for (std::size_t i = 0; i < message.size(); ++i) {
    const int column = 20 + static_cast<int>(i);
    EXPECT_EQ(t.machine.video.charAt(12, column), static_cast<unsigned char>(message[i]));
    EXPECT_EQ(t.machine.video.attrAt(12, column), 0x04);
  }
  // The message has 32 characters and fills columns 20 to 51; a blank in column 52 shows that it
  // stops there.
  EXPECT_EQ(t.machine.video.charAt(12, 20 + static_cast<int>(message.size())), ' ');
  EXPECT_EQ(t.machine.speaker.bellCount(), 1);
  EXPECT_EQ(t.machine.console.row(), 13);
  EXPECT_EQ(t.machine.console.column(), 1);
  EXPECT_NEAR(t.backend->now() - start, 2.0, 0.02);
  EXPECT_TRUE(t.machine.speaker.tones().empty());  // no closing notice tone
}

// Whatever a board sends as DIR.CAT either loads within the grid or ends through the trap.
TEST_F(CatalogTest, HostileCatalogsLoadOrEndThroughTheTrap) {
  std::vector<std::pair<std::string, std::string>> cases;
  cases.emplace_back("5,000 entries", catalogOf(5000));
  cases.emplace_back("5,000 skipped entries", catalogOf(5000, 1000));
  const std::string huge(100000, 'w');
  cases.emplace_back("fields of 100,000 characters",
                     "P,S\r\n1," + huge + "," + huge + "\r\n2,\"" + huge + "\",D\r\n");
  // The seed is fixed and the C++ standard defines the output of std::mt19937, so each run tests
  // the same bytes; the 20 sizes go from 1,000 to 19,943 bytes.
  std::mt19937 random(1992);
  for (int seed = 0; seed < 20; ++seed) {
    std::string bytes(1000 + 997 * static_cast<std::size_t>(seed), '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    cases.emplace_back("binary bytes " + std::to_string(seed), bytes);
  }
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    try {
      const Loaded loaded = load(bytes);
      for (const auto& entry : loaded.grid.cells) {
        EXPECT_LE(entry.description.size(), kv::descriptionLength);
      }
    } catch (const pc::RunTimeError& error) {
      // This is the one error a case may end with: another code fails here, and an exception of
      // another type leaves the test and fails it.
      EXPECT_EQ(error.code, pc::err::inputPastEnd);
    }
  }
  const Loaded many = load(catalogOf(5000));
  EXPECT_EQ(many.grid.at({2, 3, 18}).name, "N108");
  // A field keeps its first 4 KiB; the rest is read and dropped.
  const Loaded long_fields = load(cases[2].second);
  EXPECT_EQ(long_fields.grid.at({1, 1, 1}).name, huge.substr(0, kv::fieldBytes));
  EXPECT_EQ(long_fields.grid.at({1, 1, 2}).name, huge.substr(0, kv::fieldBytes));
  EXPECT_EQ(long_fields.grid.at({1, 1, 2}).description, "D");
  const Loaded long_prefix = load("\"" + huge + "\"," + huge + "\r\n1,N,D\r\n");
  EXPECT_EQ(long_prefix.header.prefix, huge.substr(0, kv::fieldBytes));
  EXPECT_EQ(long_prefix.header.suffix, huge.substr(0, kv::fieldBytes));
  EXPECT_EQ(long_prefix.grid.at({1, 1, 1}).name, "N");
}

}  // namespace

// One rule for an empty cell: the batch merge, the catalog search and the page count all take a
// cell with a real name but the description ".." for empty, and a cell with the name "NA" but a
// description of its own for an entry.
TEST_F(CatalogTest, TheBatchMergeAndTheSearchSkipTheSameCells) {
  std::string catalog =
      "\"\",\".DIR\"\r\n1,GAMES,..\r\n2,NA,Named by default\r\n3,UTL,Utilities\r\n";
  // Fifty entries named N fill cells 4 to 53, so that LAST stands in cell 54, the one that decides
  // whether there is a second page.
  for (int number = 4; number <= 53; ++number) catalog += std::to_string(number) + ",N,D\r\n";
  catalog += "54,LAST,..\r\n";
  ScratchFolder::write("DIR.CAT", catalog);
  // The names to be skipped get both files as well, so that their absence from the lists comes
  // from the cells and not from a missing file.
  for (const char* name : {"GAMES", "NA", "UTL", "N", "LAST"}) {
    ScratchFolder::write(std::string(name) + ".DIR", "old line\r\n");
    ScratchFolder::write(std::string(name) + ".F92", "new line\r\n");
  }
  std::vector<std::string> searched;
  kv::visitEntryFiles([&](const kv::EntryFile& entry) { searched.emplace_back(entry.fileName); },
                      [](const std::string&) {});
  std::vector<std::string> expected = {"NA.DIR", "UTL.DIR"};
  // Two names and fifty times N.DIR make 52: a file is reported once for each cell that names it.
  expected.resize(52, "N.DIR");
  EXPECT_EQ(searched, expected);
  std::vector<std::string> merged;
  kv::mergeCatalog(".F92", false,
                   [&](const kv::BatchEntry& entry) { merged.push_back(entry.directoryFile); });
  EXPECT_EQ(merged, expected);
  // GAMES.F92 and LAST.F92 exist, so unchanged directories show that the merge passed these cells
  // over.
  EXPECT_EQ(ScratchFolder::read("GAMES.DIR"), "old line\r\n");
  EXPECT_EQ(ScratchFolder::read("LAST.DIR"), "old line\r\n");
  EXPECT_EQ(ScratchFolder::read("UTL.DIR"), "new line\r\nold line\r\n");
  const Loaded loaded = load(catalog);
  EXPECT_FALSE(kv::hasSecondPage(loaded.grid)) << "cell 54 says \"..\"";
}
