/*
 * Writes lines of many lengths into one master directory, reads them back through MasterLines and
 * compares what the reader gives with what the whole line gives. A line the reader shortens must
 * still yield the same kind, split record and chain line flag as its full text. The expected
 * values are computed from the case's own string, so the classifier and record maker serve both
 * sides of the comparison.
 */
#include "splitter/master_lines.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "splitter/fms_directory.h"
#include "splitter_fixture.h"

namespace {

using MasterLinesTest = SplitterTest;

TEST_F(MasterLinesTest, LongLinesGiveTheKindRecordAndChainNameOfTheWholeLine) {
  const std::size_t kept = kv::MasterLines::keptBytes;
  // The name starts after the 8 bytes of the chain mark and ".DIR" adds 4, so it ends at byte
  // nameLength + 12: with kept - 12 it ends exactly at the kept end, with kept - 11 one byte past
  // it.
  const auto chainLine = [](std::size_t nameLength, std::size_t length) {
    std::string line = "\\FMS CH " + std::string(nameLength, 'N') + ".DIR";
    line.resize(length, 'x');
    return line + "GEN";
  };
  struct Case {
    const char* what;
    std::string line;
    bool cut;           // runs across the input's buffer and past the kept part
    bool namesNothing;  // a chain name that runs past the kept part
  };
  const std::vector<Case> cases = {
      {"short", "short", false, false},
      {"entry", entryLine("A.ZIP", "entry", "GEN"), false, false},
      {"kept whole", entryLine("K.ZIP", std::string(kept, 'k'), "UTL", kept), false, false},
      {"one past", entryLine("P.ZIP", std::string(kept, 'p'), "UT1", kept + 1), false, false},
      {"two past", entryLine("P.ZIP", std::string(kept, 'p'), "UT2", kept + 2), false, false},
      {"across buffers", entryLine("B.ZIP", std::string(200000, 'b'), "BIG", 200000), true, false},
      {"private", entryLine("S.ZIP", std::string(90000, 's'), "***", 90000), true, false},
      {"attached", attachedLine(std::string(100000, 'a'), 100003), true, false},
      {"chain name in the kept part", chainLine(40, 100000), true, false},
      {"chain name up to the kept end", chainLine(kept - 12, 100000), true, false},
      {"chain name past the kept end", chainLine(kept - 11, 100000), true, true},
      {"chain without full stop", "\\FMS CH " + std::string(99990, 'n') + "GEN", true, false},
      {"long chain name in the buffer", chainLine(kept, kept + 20), false, true},
  };
  std::string bytes;
  for (const Case& c : cases) bytes += c.line + "\r\n";
  writeFile("MASTER.DIR", bytes);
  auto input = machine().files.openInput("MASTER.DIR");
  kv::MasterLines lines(*input);
  // One object takes all lines, so a flag or text left over from a long line would show in the
  // next.
  kv::MasterLine line;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line.cut, c.cut);
    if (c.cut) {
      EXPECT_EQ(line.text.size(), kept + 3);
    }
    const kv::MasterLineClass whole = kv::classifyMasterLine(c.line);
    EXPECT_EQ(kv::classifyMasterLine(line.text).kind, whole.kind);
    EXPECT_EQ(kv::classifyMasterLine(line.text).chainLine, whole.chainLine);
    if (whole.kind != kv::LineKind::shortLine) {
      EXPECT_EQ(kv::makeSplitRecord(line.text).record(), kv::makeSplitRecord(c.line).record());
    }
    EXPECT_EQ(kv::chainNameOf(line), c.namesNothing ? std::nullopt : kv::chainName(c.line));
  }
  EXPECT_FALSE(lines.next(line));
}

}  // namespace
