// The split without a terminal: the same files as F10 on the form, its report lines, and the
// ends a batch run takes where the form would refuse a setting.
#include "splitter/batch_split.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "platform/program_end.h"
#include "programs/batch_run.h"
#include "splitter/splitter.h"
#include "splitter_fixture.h"
#include "support/deep_folder.h"

namespace {

using Files = std::map<std::string, std::string>;  // path in the scratch folder -> bytes

class BatchSplit : public SplitterTest {
 protected:
  struct Batch {
    kv::RunResult result;
    std::vector<std::string> lines;
  };

  // A run of `vindar --batch` in the scratch folder, on a machine of its own.
  Batch batch(kv::ReportFormat format = kv::ReportFormat::text) {
    Batch run;
    const std::string driveC = (folder_.path / "c").string();
    run.result = kv::runBatch("", [&] {
      pc::machine().files.mapDrive('C', driveC);
      kv::startUp(kv::splitterIdentity());
      kv::runBatchSplit(format, [&](std::string_view line) { run.lines.emplace_back(line); });
    });
    pc::installMachine(&machine());
    return run;
  }

  // The form with the saved settings: F10 at once, a key for the run report.
  void interactive() {
    backend().key(kv::keyF10);
    backend().key("x");
    EXPECT_THROW(kv::runSplitter(), pc::ProgramEnd);
    ASSERT_TRUE(backend().sawText("Elapsed:"));
  }

  Files files() const {
    Files all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      all[std::filesystem::relative(entry.path(), folder_.path).string()] = bytes.str();
    }
    return all;
  }
  void replaceFiles(const Files& wanted) {
    for (const auto& [name, bytes] : files()) std::filesystem::remove(folder_.path / name);
    for (const auto& [name, bytes] : wanted) writeFile(name, bytes);
  }
};

// Two masters of a chain that leads back to the first, a header, attached lines and seven
// categories through a table of five (FILES=15), an old sub-file to delete. 21 entries and 6
// attached lines make 27 records.
Files chainOfTwo() {
  std::vector<std::string> master, next;
  const char* codes[] = {"GEN", "UTL", "GAM", "BBS", "COM", "EDT", "SND"};
  for (int i = 0; i < 21; ++i) {
    const std::string name = std::to_string(i) + ".ZIP";
    master.push_back(entryLine(name, "master entry", codes[i % 7]));
    if (i % 4 == 0) master.push_back(attachedLine("     | more about it"));
  }
  master.push_back("\\FMS CH NEXT.DIR");
  next = {entryLine("N1.ZIP", "", "GEN"), entryLine("N2.ZIP", "", "NEW"), "\\FMS CH MASTER.DIR"};
  return {{"VINDAR-A.CFG", "MASTER.DIR,TEMP.RND,RBBS,.DIR,HEAD.TXT,Y\r\n"},
          {"HEAD.TXT", "Files of the board\r\n-------\r\n"},
          {"MASTER.DIR", crlfLines(master)},
          {"NEXT.DIR", crlfLines(next)},
          {"RBBSOLD.DIR", "left from the last run\r\n"},
          {"c/config.sys", "FILES=15\r\n"}};
}

TEST_F(BatchSplit, WritesTheFilesOfTheFormByteForByteAndReportsEachPass) {
  replaceFiles(chainOfTwo());
  interactive();
  const Files onTheForm = files();
  ASSERT_TRUE(onTheForm.contains("RBBSSND.DIR"));
  ASSERT_FALSE(onTheForm.contains("RBBSOLD.DIR"));

  replaceFiles(chainOfTwo());
  const Batch text = batch();
  EXPECT_EQ(files(), onTheForm);
  EXPECT_EQ(text.result.status, 0);
  EXPECT_EQ(text.result.message, "");
  EXPECT_EQ(text.lines,
            (std::vector<std::string>{
                "master MASTER.DIR: 27 records", "master NEXT.DIR: 2 records",
                "sub-file RBBSBBS.DIR", "sub-file RBBSCOM.DIR", "sub-file RBBSEDT.DIR",
                "sub-file RBBSGAM.DIR", "sub-file RBBSGEN.DIR", "sub-file RBBSNEW.DIR",
                "sub-file RBBSSND.DIR", "sub-file RBBSUTL.DIR", "open files: 5", "status: ok"}));

  replaceFiles(chainOfTwo());
  const Batch json = batch(kv::ReportFormat::json);
  EXPECT_EQ(files(), onTheForm);
  EXPECT_EQ(json.lines, (std::vector<std::string>{
                            R"({"master": "MASTER.DIR", "records": 27})",
                            R"({"master": "NEXT.DIR", "records": 2})",
                            R"({"subfiles": ["RBBSBBS.DIR", "RBBSCOM.DIR", "RBBSEDT.DIR", )"
                            R"("RBBSGAM.DIR", "RBBSGEN.DIR", "RBBSNEW.DIR", "RBBSSND.DIR", )"
                            R"("RBBSUTL.DIR"], "open_files": 5, "status": "ok"})"}));
}

TEST_F(BatchSplit, DefaultsWithoutASettingsFileAreCheckedAndUsedWithoutSavingThem) {
  writeFile("MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN")}));
  const Batch run = batch();
  EXPECT_EQ(run.result.status, 0);
  EXPECT_FALSE(fileExists("VINDAR-A.CFG"));
  EXPECT_EQ(readFile("RBBSGEN.DIR"), crlfLines({carriedText(entryLine("A.ZIP", "", "GEN"))}));
  EXPECT_EQ(run.lines.front(), "master MASTER.DIR: 1 record");
}

TEST_F(BatchSplit, SettingsTheFormWouldRefuseEndTheRunTouchingNoFile) {
  const struct {
    std::string settings;  // "" for no settings file
    int status;
    std::string message;
  } cases[] = {
      {"", 1, "cannot find master directory MASTER.DIR"},
      {"MISSING.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n", 1, "cannot find master directory MISSING.DIR"},
      {"nodir\\m.dir,TEMP.RND,RBBS,.DIR,NONE,N\r\n", 1,
       "cannot find master directory NODIR\\M.DIR"},
      {"OLD.TXT,TEMP.RND,RBBS,.DIR,HEAD.TXT,N\r\n", 1, "cannot find header file HEAD.TXT"},
      {"OLD.TXT,TEMP.RND,RBBS,DIRS,NONE,N\r\n", 2,
       "invalid sub-file extension \"DIRS\" in VINDAR-A.CFG (a full stop and three characters, "
       "e.g. .DIR)"},
      {"OLD.TXT,TEMP.RND,RBBS,.DI,NONE,N\r\n", 2,
       "invalid sub-file extension \".DI\" in VINDAR-A.CFG (a full stop and three characters, "
       "e.g. .DIR)"},
      {"OLD.TXT,OLD.TXT,RBBS,.DIR,NONE,N\r\n", 2,
       "temporary file name OLD.TXT is a master directory"},
      {"OLD.TXT,RBBSTMP.DIR,RBBS,.DIR,NONE,N\r\n", 2,
       "temporary file name RBBSTMP.DIR is a sub-file name"},
      {"OLD.TXT,TEMP.RND,RBBS,.DIR,NONE\r\n", 1, "error 62, input past end"},
  };
  for (const auto& c : cases) {
    Files before = {{"OLD.TXT", crlfLines({entryLine("A.ZIP", "", "GEN")})},
                    {"RBBSOLD.DIR", "left from the last run\r\n"},
                    {"c/config.sys", "FILES=30\r\n"}};
    if (!c.settings.empty()) before["VINDAR-A.CFG"] = c.settings;
    replaceFiles(before);
    const Batch run = batch();
    EXPECT_EQ(run.result.status, c.status) << c.settings;
    EXPECT_EQ(run.result.message, c.message);
    EXPECT_EQ(run.lines, std::vector<std::string>{}) << c.settings;
    EXPECT_EQ(files(), before) << c.settings;
  }
}

TEST_F(BatchSplit, TooFewFilesIsARefusalWithAnErrorSummary) {
  writeFile("MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN")}));
  writeFile("c/config.sys", "FILES=14\r\n");
  const Batch run = batch(kv::ReportFormat::json);
  EXPECT_EQ(run.result.status, 3);
  EXPECT_EQ(run.result.message, "not enough files allocated, FILES= must be at least 15");
  EXPECT_EQ(run.lines,
            std::vector<std::string>{R"({"subfiles": [], "open_files": 0, "status": "error"})"});
  EXPECT_FALSE(fileExists("RBBSGEN.DIR"));
}

TEST_F(BatchSplit, AFailingPassIsNotedWithoutAKeyAndLeavesTheOldSet) {
  // A category code that makes a sub-file name DOS refuses: the pass fails in its write phase,
  // where the form's run would show the error report and wait for a key.
  writeFile("MASTER.DIR",
            crlfLines({entryLine("A.ZIP", "", "GEN"), entryLine("B.ZIP", "", "U|L")}));
  writeFile("RBBSOLD.DIR", "left from the last run\r\n");
  writeFile("c/config.sys", "FILES=30\r\n");
  const Batch run = batch();
  EXPECT_EQ(run.result.status, 1);
  EXPECT_EQ(run.result.message, "error 64, bad file name");
  EXPECT_EQ(run.lines, (std::vector<std::string>{"master MASTER.DIR: 2 records", "open files: 1",
                                                 "status: error"}));
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"MASTER.DIR", "RBBSOLD.DIR"}));
  EXPECT_EQ(readFile("RBBSOLD.DIR"), "left from the last run\r\n");
}

// A settings file from any editor: LF line ends, a byte order mark, a line after the settings.
// The batch run reads it and leaves it as it is.
TEST_F(BatchSplit, TheSettingsFileIsOnlyRead) {
  const std::string settings =
      "\xEF\xBB\xBFMASTER.DIR,TEMP.RND,SUB,.DIR,NONE,N\nkept by the sysop\n";
  writeFile("VINDAR-A.CFG", settings);
  writeFile("MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN")}));
  const Batch run = batch();
  EXPECT_EQ(run.result.status, 0) << run.result.message;
  EXPECT_EQ(run.lines.front(), "master MASTER.DIR: 1 record");
  EXPECT_TRUE(fileExists("SUBGEN.DIR"));
  EXPECT_EQ(readFile("VINDAR-A.CFG"), settings);
}

// The chain leads to a master that is missing: the passes end there as on the screen, and the
// report names it (a long name cut); the run is still a good one.
TEST_F(BatchSplit, AMissingMasterThatEndsTheChainIsNamedInTheReport) {
  // Folders that exist, then a master that does not.
  const std::string deepName = makeDeepFolder(folder_.path).dosPath + "GONE.DIR";
  const struct {
    std::string chainTo, option;
    kv::ReportFormat format;
    std::string missingLine;  // "" for none
  } cases[] = {
      {"GONE.DIR", "Y", kv::ReportFormat::text, "master GONE.DIR: missing, the chain ends here"},
      {"GONE.DIR", "Y", kv::ReportFormat::json, R"({"master": "GONE.DIR", "missing": true})"},
      {"GONE.DIR", "N", kv::ReportFormat::text, ""},
      {deepName, "Y", kv::ReportFormat::text,
       "master " + cutName(deepName) + ": missing, the chain ends here"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missingLine);
    replaceFiles(
        {{"MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN"), "\\FMS CH " + c.chainTo})},
         {"VINDAR-A.CFG", "MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE," + c.option + "\r\n"},
         {"c/config.sys", "FILES=30\r\n"}});
    const Batch run = batch(c.format);
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_TRUE(fileExists("RBBSGEN.DIR"));
    if (c.missingLine.empty()) {
      EXPECT_EQ(run.lines[1], "sub-file RBBSGEN.DIR");
    } else {
      EXPECT_EQ(run.lines[1], c.missingLine);
    }
    EXPECT_EQ(run.lines.back(),
              c.format == kv::ReportFormat::json
                  ? R"({"subfiles": ["RBBSGEN.DIR"], "open_files": 1, "status": "ok"})"
                  : "status: ok");
  }
}

TEST_F(BatchSplit, PathNotFoundEndsTheRunWhereTheFormWouldComeBackWithTheOldSetKept) {
  const struct {
    std::string settings;
    std::vector<std::string> lines;
  } cases[] = {
      // The chain leads into a missing folder after the first pass.
      {"MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,Y\r\n",
       {"master MASTER.DIR: 1 record", "open files: 1", "status: error"}},
      // The sub-files would go to a missing folder.
      {"MASTER.DIR,TEMP.RND,NODIR\\RBBS,.DIR,NONE,N\r\n", {"open files: 0", "status: error"}},
  };
  for (const auto& c : cases) {
    const Files before = {
        {"MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN"), "\\FMS CH NODIR\\NEXT.DIR"})},
        {"RBBSGEN.DIR", "left from the last run\r\n"},
        {"VINDAR-A.CFG", c.settings},
        {"c/config.sys", "FILES=30\r\n"}};
    replaceFiles(before);
    const Batch run = batch();
    EXPECT_EQ(run.result.status, 1) << c.settings;
    EXPECT_EQ(run.result.message, "error 76, path not found");
    EXPECT_EQ(run.lines, c.lines);
    EXPECT_EQ(files(), before) << c.settings;
  }
}

}  // namespace

namespace {

TEST_F(BatchSplit, ASwapAnEndedRunLeftIsFinishedFirstAndReported) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string own = pc::machine().files.scratchNameFor("RBBSGEN.DIR");
  const std::string tag = own.substr(std::string(".kv-part-").size(), 8);
  const std::string owner = tag + "-" + std::to_string(ended) + "-1";
  const struct {
    kv::ReportFormat format;
    std::string line;
  } cases[] = {
      {kv::ReportFormat::text, "finished an earlier swap: 1 sub-file put in place, 1 deleted"},
      {kv::ReportFormat::json, "{\"earlier_swap\": \"finished\", \"renamed\": 1, \"deleted\": 1}"},
  };
  for (const auto& c : cases) {
    writeFile("MASTER.DIR", crlfLines({entryLine("A.ZIP", "", "GEN")}));
    writeFile("RBBSOLD.DIR", "old\r\n");
    writeFile(".kv-part-" + owner, "new gen\r\n");
    writeFile(".kv-swap-" + owner,
              "kv-swap 1\ndelete\tRBBSOLD.DIR\nrename\t.kv-part-" + owner + "\tRBBSGEN.DIR\nend\n");
    const Batch run = batch(c.format);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), c.line);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_FALSE(fileExists(".kv-swap-" + owner));
  }
}

}  // namespace
