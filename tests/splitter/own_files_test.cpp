// Settings that name the user's own files: the temporary name is refused at F10; a sub-file that
// would be a master, the header, the settings file or the temporary file stops its pass; a
// master or header merely named like a sub-file is read and kept.
#include <gtest/gtest.h>

#include <map>

#include "lib/input/keys.h"
#include "platform/program_end.h"
#include "splitter/fms_directory.h"
#include "splitter/name_conflicts.h"
#include "splitter/settings_form.h"
#include "splitter/split_engine.h"
#include "splitter/splitter.h"
#include "splitter_fixture.h"

namespace {

class OwnFiles : public SplitterTest {
 protected:
  // Written in the constructor, so it is there before a test body starts the program. It lies in
  // the folder c, which the snapshots of the scratch folder do not cover.
  OwnFiles() { writeFile("c/config.sys", "FILES=30\r\n"); }

  // Every file of the scratch folder with its bytes.
  std::map<std::string, std::string> snapshot() const {
    // Keyed by name, so comparing two snapshots finds a file added, removed or changed.
    std::map<std::string, std::string> files;
    for (const std::string& name : folderNames()) files[name] = readFile(name);
    return files;
  }
  // Queues the keys first, because runSplitter holds control until the program is over. The result
  // is true when the program ended by throwing ProgramEnd and false when it merely returned.
  bool runSplitter(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) backend().key(key);
    try {
      kv::runSplitter();
    } catch (const pc::ProgramEnd&) {
      return true;
    }
    return false;
  }
};

TEST_F(OwnFiles, TemporaryNameThatIsAUserFileIsRefusedAtF10BeforeTheSave) {
  struct Case {
    // The fields are master name, temporary name, prefix, extension, header name and chain option,
    // in that order.
    std::string settingsLine;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"MASTER.DIR,MASTER.DIR,RBBS,.DIR,NONE,N", "*** MASTER.DIR is a master directory ***"},
      {"MASTER.DIR,c:\\..\\master.dir,RBBS,.DIR,NONE,N",
       "*** c:\\..\\master.dir is a master directory ***"},
      {"MASTER.DIR,next.dir,RBBS,.DIR,NONE,Y", "*** next.dir is a master directory ***"},
      // A file a chain line names, whatever the chain option, and not only the last one.
      {"MASTER.DIR,NEXT.DIR,RBBS,.DIR,NONE,N", "*** NEXT.DIR is a master directory ***"},
      {"MASTER.DIR,.\\first.dir,RBBS,.DIR,NONE,N", "*** .\\first.dir is a master directory ***"},
      {"MASTER.DIR,dir.cat,RBBS,.DIR,NONE,N", "*** dir.cat is the catalog file ***"},
      {"MASTER.DIR,VINDAR.HLP,RBBS,.DIR,NONE,N", "*** VINDAR.HLP is a help file ***"},
      {"MASTER.DIR,katul.hlp,RBBS,.DIR,NONE,N", "*** katul.hlp is a help file ***"},
      {"MASTER.DIR,Head.Txt,RBBS,.DIR,HEAD.TXT,N", "*** Head.Txt is the header file ***"},
      {"MASTER.DIR,vindar-a.cfg,RBBS,.DIR,NONE,N", "*** vindar-a.cfg holds the settings ***"},
      {"MASTER.DIR,RBBSUTL.DIR,RBBS,.DIR,NONE,N", "*** RBBSUTL.DIR is a sub-file name ***"},
      {"MASTER.DIR,rbbsnew.dir,RBBS,.DIR,NONE,N", "*** rbbsnew.dir is a sub-file name ***"},
      {"MASTER.DIR,.\\RBBSUTL.DIR,RBBS,.DIR,NONE,N", "*** .\\RBBSUTL.DIR is a sub-file name ***"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settingsLine);
    // Two chain lines with an entry between them: a run would go on to the last one only, yet both
    // files named are masters to the check.
    writeFile("MASTER.DIR", crlfLines({"\\FMS CH FIRST.DIR", entryLine("A.ZIP", "", "UTL"),
                                       "\\FMS CH NEXT.DIR"}));
    writeFile("NEXT.DIR", crlfLines({entryLine("N.ZIP", "", "GEN")}));
    writeFile("FIRST.DIR", crlfLines({entryLine("F.ZIP", "", "GEN")}));
    writeFile("DIR.CAT", "RBBS,.DIR\r\nGEN,General\r\n");
    writeFile("HEAD.TXT", "Header\r\n");
    writeFile("RBBSUTL.DIR", "old utl\r\n");
    writeFile("VINDAR-A.CFG", c.settingsLine + "\r\n");
    // Taken after the settings file is written, so a save that altered it would show as well.
    const auto before = snapshot();
    // The first F10 tries to accept the loaded settings and meets the refusal; Esc then leaves the
    // form that is being edited again.
    ASSERT_TRUE(runSplitter({kv::keyF10, kv::keyEsc}));
    EXPECT_TRUE(backend().sawText(c.message));
    EXPECT_EQ(snapshot(), before);  // the settings are not even saved
    // The counter row is drawn once a pass reads, so its absence shows that no pass began.
    EXPECT_FALSE(backend().sawText("Reading:"));
  }
}

TEST_F(OwnFiles, AfterTheRefusalTheTemporaryFieldIsEditedAgainAndTheSplitGoesOn) {
  writeFile("MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN")}));
  writeFile("VINDAR-A.CFG", "MASTER.DIR,MASTER.DIR,RBBS,.DIR,NONE,N\r\n");
  // After the first F10 the form waits in the temporary field, where the typed letters replace
  // MASTER.DIR instead of being added to it. The second F10 checks the new name and accepts.
  ASSERT_TRUE(runSplitter({kv::keyF10, "w", "o", "r", "k", ".", "t", "m", "p", kv::keyF10, "x"}));
  EXPECT_TRUE(backend().sawText("*** MASTER.DIR is a master directory ***"));
  // The corrected name is what gets saved, in upper case, although it was typed in lower case.
  EXPECT_EQ(readFile("VINDAR-A.CFG"), "MASTER.DIR,WORK.TMP,RBBS,.DIR,NONE,N\r\n");
  EXPECT_EQ(readFile("MASTER.DIR"), crlfLines({entryLine("A.ZIP", "", "GEN")}));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), crlfLines({carriedText(entryLine("A.ZIP", "", "GEN"))}));
  EXPECT_FALSE(fileExists("WORK.TMP"));
}

TEST_F(OwnFiles, MessageStandsForASecondOnRowSixteenThenIsCleared) {
  writeFile("MASTER.DIR", "\r\n");
  kv::SplitterSettings settings;
  settings.temporaryName = "MASTER.DIR";
  // With header and extension already accepted, F10 goes straight on to the check of the temporary
  // name.
  kv::FormFlags flags{true, true};
  backend().key(kv::keyF10).key(kv::keyEsc);
  kv::drawSplitterScreen(settings);
  EXPECT_EQ(kv::editSettings(settings, flags), kv::FormResult::leave);
  EXPECT_TRUE(backend().sawText("*** MASTER.DIR is a master directory ***"));
  EXPECT_EQ(backend().bellCount(), 1);
  // The wait is measured on the backend's own clock, so at least one second must have passed
  // there.
  EXPECT_GE(backend().now(), 1.0);
  EXPECT_EQ(screen().text(16, 20, 54), std::string(54, ' '));
  EXPECT_EQ(screen().attr(16, 20), 0x1E);
}

TEST_F(OwnFiles, NamesThatAreNoConflict) {
  writeFile("MASTER.DIR", "\r\n");
  std::filesystem::create_directory("sub");
  // Each name misses a conflict by one feature: the default name, a middle part of four letters,
  // another extension, another folder, a letter before the prefix, and a settings file ending in B
  // instead of A.
  for (const char* temporary : {"TEMP.RND", "RBBSMAIN.DIR", "RBBSUTL.TXT", "SUB\\RBBSUTL.DIR",
                                "XRBBSUTL.DIR", "VINDAR-B.CFG"}) {
    kv::SplitterSettings settings;
    settings.temporaryName = temporary;
    EXPECT_EQ(kv::temporaryNameConflict(settings), kv::TemporaryConflict::none) << temporary;
  }
}

// Runs the engine directly, without the form, so the checks made at F10 cannot stop a conflicting
// setting before the pass does.
class OwnFilesInAPass : public OwnFiles {
 protected:
  // Runs the engine with `settings`; returns whether the run showed the error report.
  bool split(const kv::SplitterSettings& settings, std::vector<std::string> header = {}) {
    // Queued with a delay of one second, to answer the error report should the run show one.
    backend().key("x", 1);
    kv::SplitEngine engine(settings, std::move(header), 20, highestUsed_);
    return engine.runSplit();
  }
  // Passed to the engine, which records in it the highest number of table positions used.
  int highestUsed_ = 0;
};

TEST_F(OwnFilesInAPass, ASubFileThatIsAFileTheRunReadsOrKeepsStopsThePassWithNothingChanged) {
  struct Case {
    const char* what;
    kv::SplitterSettings settings;
    std::vector<std::pair<std::string, std::string>> files;
  };
  const std::string gen = crlfLines({entryLine("G.ZIP", "", "GEN")});
  const std::string utlToNext = crlfLines({entryLine("U.ZIP", "", "UTL"), "\\FMS CH NEXT.DIR"});
  // Needed by the temporary file case, whose name RBBS\TM.DIR lies in this folder.
  std::filesystem::create_directory("RBBS");
  // Prefix, code and extension join into the name that collides: VINDA, R-A and .CFG give
  // VINDAR-A.CFG, and RBBS, \TM and .DIR give RBBS\TM.DIR. In the longer chain, NEXT.DIR names
  // RBBSUTL.DIR as a master after the first pass has already split an entry with code UTL.
  const std::vector<Case> cases = {
      {"the master", {.masterName = "RBBSGEN.DIR"}, {{"RBBSGEN.DIR", gen}}},
      {"the header",
       {.headerName = "RBBSGEN.DIR"},
       {{"MASTER.DIR", gen}, {"RBBSGEN.DIR", "H\r\n"}}},
      {"a master further along the chain",  // refused when its pass starts
       {.chainOption = "Y"},
       {{"MASTER.DIR", utlToNext},
        {"NEXT.DIR", crlfLines({entryLine("N.ZIP", "", "GEN"), "\\FMS CH RBBSUTL.DIR"})},
        {"RBBSUTL.DIR", gen}}},
      {"the next master",
       {.chainOption = "Y"},
       {{"MASTER.DIR", crlfLines({entryLine("G.ZIP", "", "GEN"), "\\FMS CH rbbsgen.dir"})},
        {"RBBSGEN.DIR", "old\r\n"}}},
      {"the settings file",
       {.prefix = "VINDA", .extension = ".CFG"},
       {{"MASTER.DIR", crlfLines({entryLine("S.ZIP", "", "R-A")})}}},
      {"the temporary file",
       {.temporaryName = "RBBS\\TM.DIR"},
       {{"MASTER.DIR", crlfLines({entryLine("T.ZIP", "", "\\TM")})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("VINDAR-A.CFG", "MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n");
    // A stale sub-file that a run without a conflict would delete; here it has to survive.
    writeFile("RBBSOLD.DIR", "old sub-file\r\n");
    for (const auto& [name, bytes] : c.files) writeFile(name, bytes);
    const auto before = snapshot();
    EXPECT_TRUE(split(c.settings, {"H"}));
    EXPECT_TRUE(backend().sawText("Error Code:   55"));
    // This also holds for the chained cases, so sub-files split by an earlier pass must not have
    // been put in place before a later pass is refused.
    EXPECT_EQ(snapshot(), before);
    // The snapshot lists only the files of the scratch folder itself, so the folder below it is
    // checked separately.
    EXPECT_TRUE(std::filesystem::is_empty("RBBS"));
    // Clears the files for the next case. The folder RBBS stays, as the list of names holds no
    // folders.
    for (const std::string& name : folderNames()) std::filesystem::remove(name);
  }
}

TEST_F(OwnFilesInAPass, AMasterOrHeaderNamedLikeASubFileIsReadAndKept) {
  // The codes are UTL and NEW but not GEN, so no sub-file of this run has the master's own name
  // RBBSGEN.DIR.
  const std::string master =
      crlfLines({entryLine("U.ZIP", "", "UTL"), entryLine("N.ZIP", "", "NEW")});
  writeFile("RBBSGEN.DIR", master);
  writeFile("RBBSHDR.DIR", "Header\r\n");
  // Has the form of a sub-file for the second run below, with -AB as its middle part; the first
  // run uses another prefix and leaves it alone.
  writeFile("VINDA-AB.CFG", "x\r\n");
  writeFile("RBBSUTL.DIR", "old utl\r\n");
  writeFile("RBBSOLD.DIR", "old\r\n");
  writeFile("VINDAR-A.CFG", "RBBSGEN.DIR,TEMP.RND,RBBS,.DIR,RBBSHDR.DIR,N\r\n");
  // The header is spelled in lower case, so keeping RBBSHDR.DIR depends on a comparison that
  // ignores case.
  const kv::SplitterSettings settings{.masterName = "RBBSGEN.DIR", .headerName = "rbbshdr.dir"};
  EXPECT_FALSE(split(settings, {kv::fitHeaderLine("Header")}));
  // RBBSOLD.DIR is gone, being an earlier sub-file that was neither written again nor in use, and
  // RBBSNEW.DIR has come in.
  EXPECT_EQ(folderNames(),
            (std::vector<std::string>{"RBBSGEN.DIR", "RBBSHDR.DIR", "RBBSNEW.DIR", "RBBSUTL.DIR",
                                      "VINDA-AB.CFG", "VINDAR-A.CFG"}));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), master);
  EXPECT_EQ(readFile("RBBSHDR.DIR"), "Header\r\n");
  // A header line is 79 characters wide: 6 for the word and 73 blanks.
  EXPECT_EQ(readFile("RBBSUTL.DIR"), "Header" + std::string(73, ' ') + "\r\n" +
                                         crlfLines({carriedText(entryLine("U.ZIP", "", "UTL"))}));

  // The settings file has the sub-file form of prefix VINDA and extension .CFG: it stays.
  writeFile("MASTER.DIR", crlfLines({entryLine("S.ZIP", "", "R-B")}));
  EXPECT_FALSE(split({.prefix = "VINDA", .extension = ".CFG"}));
  EXPECT_EQ(readFile("VINDAR-A.CFG"), "RBBSGEN.DIR,TEMP.RND,RBBS,.DIR,RBBSHDR.DIR,N\r\n");
  // Code R-B between prefix VINDA and extension .CFG gives this name.
  EXPECT_TRUE(fileExists("VINDAR-B.CFG"));
  // Not written by this run and not a file it keeps, so it goes as stale.
  EXPECT_FALSE(fileExists("VINDA-AB.CFG"));
}

}  // namespace
