#include "splitter/split_engine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/host_faults.h"
#include "platform/run_time_error.h"
#include "splitter/fms_directory.h"
#include "splitter/settings_fields.h"
#include "splitter_fixture.h"

namespace {

class SplitEngineTest : public SplitterTest {
 protected:
  void split(int limit = 20, std::vector<std::string> header = {}) {
    kv::SplitEngine engine(settings, std::move(header), limit, highestUsed);
    engine.runSplit();
    lastTable.emplace(engine.table());
  }
  // Header lines of the sub-files: each blank-padded to 79 characters.
  static std::string header(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
      bytes += line + std::string(79 - line.size(), ' ') + "\r\n";
    return bytes;
  }
  static std::string texts(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += carriedText(line) + "\r\n";
    return bytes;
  }

  kv::SplitterSettings settings;
  int highestUsed = 0;
  std::optional<kv::SubFileTable> lastTable;
};

TEST_F(SplitEngineTest, EntriesLandInTheirSubFilesInReverseOrderUnderTheHeader) {
  const std::string a = entryLine("A.ZIP", "first", "GEN");
  const std::string b = entryLine("B.ZIP", "second", "UTL");
  const std::string c = entryLine("C.ZIP", "third", "GEN");
  writeFile("MASTER.DIR", crlfLines({"Board files", a, b, c}));
  settings.headerName = "HEADER.TXT";
  const std::vector<std::string> headerLines = {kv::fitHeaderLine("== Files =="),
                                                kv::fitHeaderLine("")};
  split(20, headerLines);
  const std::string top = header({"== Files ==", ""});
  EXPECT_EQ(readFile("RBBSGEN.DIR"), top + texts({c, a}));
  EXPECT_EQ(readFile("RBBSUTL.DIR"), top + texts({b}));
  EXPECT_FALSE(fileExists("TEMP.RND"));
  EXPECT_EQ(screen().text(16, 20, 35), "Reading:      3     Writing:      0");
  EXPECT_EQ(screen().attr(16, 28), 0x1F);
  EXPECT_EQ(screen().text(25, 3, 16), " Using  2 files ");
}

TEST_F(SplitEngineTest, SixCategoriesThroughFivePositionsReopenWithoutSecondHeader) {
  // The write phase meets C1..C6 and then C1 again, so the master lists them the other way round.
  std::vector<std::string> lines;
  const char* codes[] = {"C1A", "C6A", "C5A", "C4A", "C3A", "C2A", "C1A"};
  for (int i = 0; i < 7; ++i) lines.push_back(entryLine("F" + std::to_string(i), "", codes[i]));
  writeFile("MASTER.DIR", crlfLines(lines));
  split(5, {kv::fitHeaderLine("HEAD")});
  ASSERT_TRUE(lastTable);
  EXPECT_EQ(lastTable->codeAt(1), "C6A");  // the sixth took position 1 from the first
  EXPECT_EQ(lastTable->codeAt(2), "C1A");  // the first came back in the next position
  EXPECT_EQ(lastTable->codeAt(3), "C3A");
  EXPECT_EQ(lastTable->codeAt(5), "C5A");
  EXPECT_EQ(highestUsed, 5);
  EXPECT_EQ(screen().text(25, 3, 16), " Using  5 files ");
  const std::string top = header({"HEAD"});
  EXPECT_EQ(readFile("RBBSC1A.DIR"), top + texts({lines[6], lines[0]}));
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(readFile("RBBS" + std::string(codes[i]) + ".DIR"),
              top + texts({lines[static_cast<std::size_t>(i)]}));
}

TEST_F(SplitEngineTest, ManyCategoriesAlternatingThroughASmallTableKeepEveryLine) {
  // Every other line one of two frequent codes, which the table mostly still holds when they
  // come again; between them 150 rare ones, more than the table's index first holds, so that it
  // grows during the pass.
  const auto codeOf = [](int i) {
    const int n = i % 2 == 0 ? i / 2 % 2 : i * 7 % 300;
    return std::string{'K', static_cast<char>('A' + n % 26), static_cast<char>('A' + n / 26)};
  };
  std::vector<std::string> lines;
  std::set<std::string> codes;
  for (int i = 0; i < 3000; ++i) {
    const std::string number = std::to_string(i);
    lines.push_back(entryLine(std::string("N").append(number), std::string("entry ").append(number),
                              codeOf(i)));
    codes.insert(codeOf(i));
  }
  writeFile("MASTER.DIR", crlfLines(lines));
  split(5, {kv::fitHeaderLine("H")});
  for (const std::string& code : codes) {
    std::vector<std::string> expected;
    for (int i = 2999; i >= 0; --i)
      if (codeOf(i) == code) expected.push_back(lines[static_cast<std::size_t>(i)]);
    EXPECT_EQ(readFile("RBBS" + code + ".DIR"), header({"H"}) + texts(expected)) << code;
  }
  EXPECT_EQ(highestUsed, 5);
  // The table ends as five positions taken in cyclic order by every code not found in them.
  std::vector<std::string> positions(5);
  std::size_t cyclic = 0;
  for (int i = 2999; i >= 0; --i) {
    if (std::find(positions.begin(), positions.end(), codeOf(i)) != positions.end()) continue;
    positions[cyclic] = codeOf(i);
    cyclic = (cyclic + 1) % positions.size();
  }
  ASSERT_TRUE(lastTable);
  for (std::size_t p = 0; p < positions.size(); ++p)
    EXPECT_EQ(lastTable->codeAt(static_cast<int>(p) + 1), positions[p]) << p + 1;
}

TEST_F(SplitEngineTest, AttachedLinesFollowTheEntryBelowThemAndOrphansAreLeftOut) {
  const std::string first = attachedLine("more about E, line 1");
  const std::string second = attachedLine("more about E, line 2", 90);
  const std::string e = entryLine("E.ZIP", "entry E", "GEN");
  const std::string f = entryLine("F.ZIP", "entry F", "UTL");
  const std::string orphan = attachedLine("nothing below me");
  writeFile("MASTER.DIR", crlfLines({first, second, e, f, orphan}));
  split();
  const auto attached = [](const std::string& line) {
    return std::string(kv::makeSplitRecord(line).text()) + "\r\n";
  };
  EXPECT_EQ(readFile("RBBSGEN.DIR"), texts({e}) + attached(second) + attached(first));
  EXPECT_EQ(readFile("RBBSUTL.DIR"), texts({f}));
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"MASTER.DIR", "RBBSGEN.DIR", "RBBSUTL.DIR"}));
}

TEST_F(SplitEngineTest, ChainedMastersSharingACategoryAppendInChainOrder) {
  const std::string m1 = entryLine("M1.ZIP", "", "GEN");
  const std::string m2 = entryLine("M2.ZIP", "", "GEN");
  const std::string n1 = entryLine("N1.ZIP", "", "GEN");
  const std::string n2 = entryLine("N2.ZIP", "", "UTL");
  writeFile("MASTER.DIR", crlfLines({m1, "\\FMS CH OLD.DIR", m2, "\\FMS CH NEXT.DIR"}));
  writeFile("NEXT.DIR", crlfLines({n1, n2}));
  writeFile("OLD.DIR", crlfLines({entryLine("OLD.ZIP", "", "OLD")}));
  settings.chainOption = "Y";
  split(20, {kv::fitHeaderLine("H")});
  EXPECT_EQ(readFile("RBBSGEN.DIR"), header({"H"}) + texts({m2, m1, n1}));
  EXPECT_EQ(readFile("RBBSUTL.DIR"), header({"H"}) + texts({n2}));
  EXPECT_FALSE(fileExists("RBBSOLD.DIR"));  // the last chain line counts
  EXPECT_EQ(screen().text(13, 50, 10), "{NEXT.DIR}");
}

TEST_F(SplitEngineTest, ANextMasterLongerThanTheFirstIsSplitWhole) {
  // The second pass has more records than the first had.
  const std::string m1 = entryLine("M1.ZIP", "", "GEN");
  const std::string n1 = entryLine("N1.ZIP", "", "GEN");
  const std::string n2 = entryLine("N2.ZIP", "", "UTL");
  const std::string n3 = entryLine("N3.ZIP", "", "GEN");
  writeFile("MASTER.DIR", crlfLines({"\\FMS CH NEXT.DIR", m1}));
  writeFile("NEXT.DIR", crlfLines({n1, n2, n3}));
  settings.chainOption = "Y";
  split();
  EXPECT_EQ(readFile("RBBSGEN.DIR"), texts({m1, n3, n1}));
  EXPECT_EQ(readFile("RBBSUTL.DIR"), texts({n2}));
  EXPECT_FALSE(fileExists("TEMP.RND"));
}

TEST_F(SplitEngineTest, AChainLineIsFollowedWhereverItStandsInTheMaster) {
  // The chain line at the top (under a title, as the demo board has it), between entries and
  // last: the next master is split after this one, and the lines around the chain line are
  // carried as any others.
  const std::string m1 = entryLine("M1.ZIP", "", "GEN");
  const std::string m2 = entryLine("M2.ZIP", "", "UTL");
  const std::string n1 = entryLine("N1.ZIP", "", "GEN");
  const std::string chain = "\\FMS CH NEXT.DIR";
  const std::vector<std::vector<std::string>> masters = {
      {"Board files", "", chain, m1, m2}, {m1, chain, m2}, {m1, m2, chain}};
  for (const auto& master : masters) {
    SCOPED_TRACE(crlfLines(master));
    std::filesystem::remove("RBBSGEN.DIR");
    std::filesystem::remove("RBBSUTL.DIR");
    writeFile("MASTER.DIR", crlfLines(master));
    writeFile("NEXT.DIR", crlfLines({n1}));
    settings.chainOption = "Y";
    split();
    EXPECT_EQ(readFile("RBBSGEN.DIR"), texts({m1, n1}));
    EXPECT_EQ(readFile("RBBSUTL.DIR"), texts({m2}));
    EXPECT_EQ(screen().text(13, 50, 10), "{NEXT.DIR}");
  }
}

TEST_F(SplitEngineTest, ChainNamesShowOneOverTheOtherInTheirOrderInTheMaster) {
  // A shorter name written over a longer one leaves the longer one's end on the row.
  writeFile("MASTER.DIR", crlfLines({"\\FMS CH LONGNAME.DIR", entryLine("A.ZIP", "", "GEN"),
                                     "\\FMS CH B.DIR", "\\FMS CH CC.DIR"}));
  settings.chainOption = "Y";
  split();
  EXPECT_EQ(screen().text(kv::fieldRow(kv::chainField), 50, 16), "{CC.DIR}E.DIR}  ");
}

TEST_F(SplitEngineTest, ChainOptionNoReadsTheChainLineButSplitsOneMaster) {
  writeFile("MASTER.DIR", crlfLines({entryLine("M.ZIP", "", "GEN"), "\\FMS CH NEXT.DIR"}));
  writeFile("NEXT.DIR", crlfLines({entryLine("N.ZIP", "", "UTL")}));
  kv::SplitEngine engine(settings, {}, 20, highestUsed);
  engine.runSplit();
  EXPECT_EQ(engine.nextMaster(), "NEXT.DIR");
  EXPECT_FALSE(fileExists("RBBSUTL.DIR"));
  EXPECT_EQ(screen().text(13, 50, 10), std::string(10, ' '));
}

TEST_F(SplitEngineTest, ChainEndsAtAMissingMasterAndAtAMasterAlreadySplit) {
  writeFile("MASTER.DIR", crlfLines({entryLine("M.ZIP", "", "GEN"), "\\FMS CH NEXT.DIR"}));
  writeFile("NEXT.DIR", crlfLines({entryLine("N.ZIP", "", "GEN"), "\\FMS CH master.dir"}));
  settings.chainOption = "Y";
  split();
  EXPECT_EQ(readFile("RBBSGEN.DIR"),
            texts({entryLine("M.ZIP", "", "GEN"), entryLine("N.ZIP", "", "GEN")}));

  writeFile("NEXT.DIR", crlfLines({entryLine("N.ZIP", "", "UTL"), "\\FMS CH GONE.DIR"}));
  std::filesystem::remove("RBBSGEN.DIR");
  split();
  EXPECT_EQ(readFile("RBBSUTL.DIR"), texts({entryLine("N.ZIP", "", "UTL")}));
}

TEST_F(SplitEngineTest, MasterWithoutCarriedLinesWritesNothingAndLeavesEarlierSubFiles) {
  writeFile("MASTER.DIR", crlfLines({entryLine("M.ZIP", "", "GEN"), "\\FMS CH NEXT.DIR"}));
  writeFile("NEXT.DIR", crlfLines({"short", std::string(74, 'x'), ""}));
  settings.chainOption = "Y";
  split();
  EXPECT_EQ(readFile("RBBSGEN.DIR"), texts({entryLine("M.ZIP", "", "GEN")}));
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"MASTER.DIR", "NEXT.DIR", "RBBSGEN.DIR"}));
}

TEST_F(SplitEngineTest, CountersUseThousandsSeparators) {
  std::vector<std::string> lines(1234, entryLine("X.ZIP", "", "GEN"));
  writeFile("MASTER.DIR", crlfLines(lines));
  split();
  EXPECT_EQ(screen().text(16, 28, 7), "  1,234");
  EXPECT_EQ(screen().text(16, 48, 7), "      0");
}

TEST_F(SplitEngineTest, EveryFrameShownWhileWritingHoldsTheExactCount) {
  // The 5,001st record from the end needs a second file: its "Using  2 files" comes between
  // the frames the counter offers (at its 4,096th count), and shows the count of then.
  std::vector<std::string> lines(5'001, entryLine("X.ZIP", "", "GEN"));
  lines.front() = entryLine("FIRST.ZIP", "", "UTL");
  writeFile("MASTER.DIR", crlfLines(lines));
  backend().clockStep = 1;  // every frame offered is shown
  split();
  std::vector<std::string> shown;
  for (const Screen& frame : backend().frames) {
    const std::string field = frame.text(16, 48, 7) + frame.text(25, 3, 16);
    if (frame.text(16, 40, 8) == "Writing:" && (shown.empty() || shown.back() != field))
      shown.push_back(field);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{std::string(23, ' '), "        Using  1 files ",
                                      "    905 Using  1 files ", "      1 Using  2 files "}));
  EXPECT_EQ(screen().text(16, 48, 7), "      0");
}

TEST_F(SplitEngineTest, LinesAreTakenAsTheyStand) {
  const std::string longLine = std::string(5000, 'L') + "BIG";
  std::string binary = entryLine("BIN", "", "BIN");
  binary[40] = '\0';
  binary[41] = '\x1a';
  binary[42] = '\xff';
  const std::string last = entryLine("LAST.ZIP", "", "GEN");
  // LF line ends only, a chain line with a very long name, no line end after the last line.
  writeFile("MASTER.DIR",
            longLine + "\n" + binary + "\n\\FMS CH " + std::string(3000, 'n') + ".DIR\n" + last);
  settings.chainOption = "Y";
  split();
  EXPECT_EQ(readFile("RBBSBIG.DIR"), std::string(kv::makeSplitRecord(longLine).text()) + "\r\n");
  EXPECT_EQ(readFile("RBBSBIN.DIR"), texts({binary}));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), texts({last}));
  EXPECT_EQ(screen().text(13, 50, 31), "{" + std::string(30, 'n'));
  EXPECT_EQ(screen().text(14, 1, 80), std::string(80, ' '));  // the name stays on its row
}

TEST_F(SplitEngineTest, ACodeDosRefusesIsReportedThePassEndsAndTheOldSetStaysWhole) {
  // Each code gives a sub-file name DOS refuses: error 64 in the write phase, after the GEN line
  // has been written. The end-of-pass steps run, the chain still goes on, nothing is put in place
  // and no file of the refused name reaches the disk.
  for (const std::string& code :
       {std::string("B\0D", 3), std::string("B?D"), std::string("A*B"), std::string("<|>"),
        std::string("A\x1b"
                    "B")}) {
    SCOPED_TRACE(code);
    writeFile("MASTER.DIR", crlfLines({entryLine("BAD.ZIP", "", code),
                                       entryLine("OK.ZIP", "", "GEN"), "\\FMS CH NEXT.DIR"}));
    writeFile("NEXT.DIR",
              crlfLines({entryLine("N.ZIP", "", "UTL"), entryLine("N2.ZIP", "", "UTL")}));
    writeFile("RBBSGEN.DIR", "old gen\r\n");
    writeFile("RBBSOLD.DIR", "old old\r\n");
    settings.chainOption = "Y";
    backend().key("x", 1);
    kv::SplitEngine engine(settings, {}, 20, highestUsed);
    EXPECT_TRUE(engine.runSplit());
    EXPECT_TRUE(backend().sawText("Error Code:   64"));
    EXPECT_EQ(screen().text(16, 20, 35), "Reading:      2     Writing:      0");  // NEXT.DIR's pass
    EXPECT_EQ(folderNames(),
              (std::vector<std::string>{"MASTER.DIR", "NEXT.DIR", "RBBSGEN.DIR", "RBBSOLD.DIR"}));
    EXPECT_EQ(readFile("RBBSGEN.DIR"), "old gen\r\n");
    EXPECT_EQ(readFile("RBBSOLD.DIR"), "old old\r\n");
  }
}

// The master is emptied at each host call of a screen run in turn. Emptied between the reading
// that counts the records and the one that writes them, or during either, the pass ends with
// input past end (62) and the old set stays whole.
TEST_F(SplitEngineTest, AMasterCutShortWhileItIsReadIsInputPastEnd) {
  int cutShortRuns = 0;
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    writeFile("MASTER.DIR",
              crlfLines({entryLine("A.ZIP", "", "GEN"), entryLine("B.ZIP", "", "GEN")}));
    writeFile("RBBSGEN.DIR", "old gen\r\n");
    backend().frames.clear();
    backend().key("x", 1);
    pc::hostfaults::actAfter(n, [] { std::filesystem::resize_file("MASTER.DIR", 0); });
    kv::SplitEngine engine(settings, {}, 20, highestUsed);
    const bool reported = engine.runSplit();
    pc::hostfaults::clear();
    if (!readFile("MASTER.DIR").empty()) break;  // the run was over before the call came
    if (!reported) continue;                     // emptied before it was read
    ++cutShortRuns;
    EXPECT_TRUE(backend().sawText("Error Code:   62"));
    EXPECT_EQ(readFile("RBBSGEN.DIR"), "old gen\r\n");
  }
  EXPECT_GE(cutShortRuns, 2);
}

TEST_F(SplitEngineTest, PathNotFoundLeavesTheRunWithItsFilesClosedAndTheOldSetWhole) {
  // The write phase meets GEN first, then a code that names a file in a missing folder.
  writeFile("MASTER.DIR",
            crlfLines({entryLine("B.ZIP", "", "UT/"), entryLine("A.ZIP", "", "GEN")}));
  writeFile("RBBSGEN.DIR", "old gen\r\n");
  try {
    split();
    FAIL() << "no error";
  } catch (const pc::RunTimeError& error) {
    EXPECT_EQ(error.code, 76);
  }
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"MASTER.DIR", "RBBSGEN.DIR"}));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), "old gen\r\n");
}

TEST_F(SplitEngineTest, ACodeNeverLeadsASubFileOutOfThePrefixFolder) {
  // A code may reach a folder below the prefix's one, never above it, the root or a drive (any
  // ":"): 76, with nothing written outside.
  std::filesystem::create_directory("S");
  const struct {
    std::string prefix, code;
    bool refused;
  } cases[] = {
      {"", "../", true},    {"", "/..", true},  {"S\\", "..\\", true}, {"", "C:X", true},
      {"", "C:\\", true},   {"", "C:.", true},  {"S\\", "A:B", true},  {"C:", "X:Y", true},
      {"S/", "/..", false}, {"", "S/X", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix + c.code);
    writeFile("MASTER.DIR", crlfLines({entryLine("B.ZIP", "", c.code)}));
    settings.prefix = c.prefix;
    if (c.refused) {
      try {
        split();
        ADD_FAILURE() << "no error";
      } catch (const pc::RunTimeError& error) {
        EXPECT_EQ(error.code, 76);
      }
    } else {
      split();
    }
    EXPECT_FALSE(std::filesystem::exists("../.DIR"));
    EXPECT_TRUE(std::filesystem::is_empty("c"));
    EXPECT_EQ(std::filesystem::is_empty("S"), c.refused);
    std::filesystem::remove_all("S");
    std::filesystem::create_directory("S");
  }
}

TEST_F(SplitEngineTest, ASubFileBelowThePrefixFolderIsReplacedByEveryRunNeverAppendedTo) {
  std::filesystem::create_directory("RBBSX");
  const std::string line = entryLine("B.ZIP", "", "X/A");
  writeFile("MASTER.DIR", crlfLines({line}));
  // What a run killed before its swap left in that folder goes too.
  const std::string own = pc::machine().files.scratchNameFor("RBBSGEN.DIR");
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  writeFile("RBBSX/" + own.substr(0, own.find('-', 10) + 1) + std::to_string(ended) + "-1", "x");
  for (int run = 0; run < 3; ++run) split();
  EXPECT_EQ(readFile("RBBSX/A.DIR"), texts({line}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("RBBSX"), {}), 1);
}

TEST_F(SplitEngineTest, AReadOnlySubFileIsNeitherReplacedNorDeleted) {
  // As DOS refuses to write or delete a file with the read-only attribute: 75 in the error
  // report before anything of the swap, so the old set stays whole; the mode is what counts,
  // whoever runs the split.
  const std::string line = entryLine("A.ZIP", "", "GEN");
  for (const char* locked : {"RBBSGEN.DIR", "RBBSOLD.DIR"}) {
    SCOPED_TRACE(locked);
    writeFile("MASTER.DIR", crlfLines({line}));
    writeFile("RBBSGEN.DIR", "old gen\r\n");
    writeFile("RBBSOLD.DIR", "old old\r\n");
    std::filesystem::permissions(locked, std::filesystem::perms(0444));
    backend().key("x", 1);
    kv::SplitEngine engine(settings, {}, 20, highestUsed);
    EXPECT_TRUE(engine.runSplit());
    EXPECT_TRUE(backend().sawText("Error Code:   75"));
    EXPECT_TRUE(backend().sawText("Definition: path/file access error"));
    EXPECT_EQ(folderNames(),
              (std::vector<std::string>{"MASTER.DIR", "RBBSGEN.DIR", "RBBSOLD.DIR"}));
    EXPECT_EQ(readFile("RBBSGEN.DIR"), "old gen\r\n");
    EXPECT_EQ(readFile("RBBSOLD.DIR"), "old old\r\n");
    std::filesystem::permissions(locked, std::filesystem::perms(0644));
  }
}

TEST_F(SplitEngineTest, CodesDifferingOnlyInCaseShareOneFile) {
  const std::string upper = entryLine("U.ZIP", "", "GEN");
  const std::string lower = entryLine("L.ZIP", "", "gen");
  writeFile("MASTER.DIR", crlfLines({upper, lower, upper}));
  split(20, {kv::fitHeaderLine("H")});
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"MASTER.DIR", "RBBSGEN.DIR"}));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), header({"H"}) + texts({upper, lower, upper}));
}

}  // namespace
