// boltex --batch MMYY: the files of the automatic mode, merged once, the report in text and
// JSON, and the runs that end with an error or refuse to start.
#include "merger/boltex_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "merger_run.h"
#include "platform/json_text.h"
#include "platform/scratch_owners.h"
#include "programs/batch_run.h"
#include "support/deep_folder.h"

namespace {

// Each entry's directory file before the run (none when absent) and its June 1992 update.
struct EntryFiles {
  const char* directory;
  const char* update;
};

// In order: a plain merge, a directory file to be created, an entry without update, a banner in
// the directory file with an unfinished last update line, and a directory file with LF line ends
// and no final one.
const std::vector<EntryFiles> mixedEntries = {
    {"OLD1\r\n", "NEW1\r\nNEW1b\r\n"},
    {nullptr, "NEW2 created\r\n"},
    {"OLD3\r\n", nullptr},
    {"\r\n  banner\r\n\xCD\xCD\r\nOLD4\r\n", "\r\n NEW4 after a blank line\nlast without end"},
    {"OLD5a\nOLD5b", "NEW5\r\n"},
};

// Catalog entries count from 1, so element 0 supplies the files of entry 1. A null pointer leaves
// the file out, whereas an empty string writes an empty file.
void writeEntries(const std::vector<EntryFiles>& entries) {
  MergerRun::writeCatalog(static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (entries[i].directory) ScratchFolder::write(MergerRun::directoryOf(n), entries[i].directory);
    if (entries[i].update) ScratchFolder::write(MergerRun::updateOf(n, ".F92"), entries[i].update);
  }
}

// Every file of the current folder with its bytes.
std::map<std::string, std::string> folderFiles() {
  // Comparing whole maps also catches a file too many, such as a temporary one left behind by a
  // merge.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    files[name] = ScratchFolder::read(name);
  }
  return files;
}

struct BatchRun {
  kv::RunResult result;
  std::vector<std::string> lines;
};

// Each reported line is copied into the result, as the callback receives only a view of it. An
// error inside the merge comes back as status and message, next to the lines reported up to then.
BatchRun runBatch(const std::string& date, bool force = false, bool json = false) {
  BatchRun run;
  run.result = kv::runBatch("", [&] {
    kv::runBatchMerge(date, force, json ? kv::ReportFormat::json : kv::ReportFormat::text,
                      [&](std::string_view line) { run.lines.emplace_back(line); });
  });
  return run;
}

ino_t inodeOf(const std::string& name) {
  struct stat info {};
  EXPECT_EQ(::stat(name.c_str(), &info), 0);
  return info.st_ino;
}

TEST(BoltexBatch, MergesTheFilesOfTheAutomaticModeByteForByte) {
  // The interactive merger runs first and its folder is kept in memory; the batch then starts from
  // the same files in a folder of its own, and both folders must match.
  std::map<std::string, std::string> automatic;
  {
    MergerRun m;
    writeEntries(mixedEntries);
    // The first key begins with a nul byte, at which a string made from the bare pointer would
    // end, so its length 2 is given. The digits 0, 6, 9, 2 are the date that the batch run gets as
    // "0692".
    for (const char* key : {"\0<", "0", "6", "9", "2", "\r", "Y", "\x1b"}) {
      m.backend->key(key[0] == '\0' ? std::string(key, 2) : std::string(key));
    }
    EXPECT_EQ(m.run(), 0);
    automatic = folderFiles();
  }
  ScratchFolder folder;
  writeEntries(mixedEntries);
  const BatchRun batch = runBatch("0692");
  EXPECT_EQ(batch.result.status, 0);
  EXPECT_EQ(batch.result.message, "");
  EXPECT_EQ(folderFiles(), automatic);
  // The banner above OLD4 is gone, and the update has gained its missing CR LF. The lone LF inside
  // the update stays as it is and ends no line here, so the report counts 2 lines.
  EXPECT_EQ(ScratchFolder::read("N4.DIR"),
            "\r\n NEW4 after a blank line\nlast without end\r\nOLD4\r\n");
  EXPECT_EQ(batch.lines, (std::vector<std::string>{
                             "N1.DIR: merged, 2 lines from N1.F92 (Entry 1)",
                             "N2.DIR: created, 1 line from N2.F92 (Entry 2)",
                             "N3.DIR: skipped, no update N3.F92 (Entry 3)",
                             "N4.DIR: merged, 2 lines from N4.F92 (Entry 4)",
                             "N5.DIR: merged, 1 line from N5.F92 (Entry 5)",
                             "3 merged, 1 created, 0 already merged, 1 skipped (no update)",
                         }));
}

TEST(BoltexBatch, ASecondRunLeavesEveryFileAsItIsAndForceMergesAgain) {
  ScratchFolder folder;
  writeEntries(mixedEntries);
  ASSERT_EQ(runBatch("0692").result.status, 0);
  const auto once = folderFiles();
  // Equal bytes alone would not show a rewrite through a new file; an unchanged inode shows that
  // N1.DIR was not replaced by one.
  const ino_t inode = inodeOf("N1.DIR");

  const BatchRun again = runBatch("0692");
  EXPECT_EQ(again.result.status, 0);
  EXPECT_EQ(folderFiles(), once);
  EXPECT_EQ(inodeOf("N1.DIR"), inode);  // not written anew either
  EXPECT_EQ(again.lines[0], "N1.DIR: already merged, N1.F92 not put in again (Entry 1)");
  EXPECT_EQ(again.lines.back(), "0 merged, 0 created, 4 already merged, 1 skipped (no update)");

  // With force the update goes in front a second time. N2.DIR exists since the first run, so it
  // now counts as merged and not as created: 4 merged, 0 created.
  const BatchRun forced = runBatch("0692", true);
  EXPECT_EQ(forced.result.status, 0);
  EXPECT_EQ(ScratchFolder::read("N1.DIR"), "NEW1\r\nNEW1b\r\nNEW1\r\nNEW1b\r\nOLD1\r\n");
  EXPECT_EQ(forced.lines.back(), "4 merged, 0 created, 0 already merged, 1 skipped (no update)");
}

TEST(BoltexBatch, JsonHasOneObjectPerEntryWithItsTextInUtf8ThenTheStatus) {
  ScratchFolder folder;
  // The entry text holds what JSON cannot take as it stands: byte 0x82 must come out as the two
  // UTF-8 bytes C3 A9, the quotes and the backslash escaped, and the bytes 0x01 and 0x7F as
  // visible characters of three UTF-8 bytes each.
  ScratchFolder::write("DIR.CAT", ",.DIR\r\n1,N1,Caf\x82 \"q\" \\ \x01\x7F\r\n2,N2,Two\r\n");
  ScratchFolder::write("N1.DIR", "OLD\r\n");
  ScratchFolder::write("N1.F92", "NEW\r\n");
  const BatchRun run = runBatch("0692", false, true);
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "{\"entry\": \"Caf\xC3\xA9 \\\"q\\\" \\\\ \xE2\x98\xBA\xE2\x8C\x82\", "
                           "\"file\": \"N1.DIR\", \"update\": \"N1.F92\", \"result\": \"merged\", "
                           "\"lines\": 1}",
                           "{\"entry\": \"Two\", \"file\": \"N2.DIR\", \"update\": \"N2.F92\", "
                           "\"result\": \"no update\", \"lines\": 0}",
                           "{\"status\": \"ok\"}",
                       }));
  // An entry that is already merged reports 0 lines, since nothing was put in by this run.
  const BatchRun again = runBatch("0692", false, true);
  EXPECT_NE(again.lines[0].find("\"result\": \"already merged\", \"lines\": 0}"),
            std::string::npos);
}

TEST(BoltexBatch, OnlyFourDigitsWithAMonthAreADate) {
  // Covers a wrong length, the months 13 and 00, and letters or a space among the digits.
  for (const char* date : {"", "692", "06921", "1392", "0092", "ab92", "06 2", "mmyy"}) {
    EXPECT_EQ(kv::batchDateError(date),
              "malformed MMYY for --batch: four digits, the month 01-12 then the year's last two")
        << date;
  }
  ScratchFolder folder;
  writeEntries(mixedEntries);
  const auto before = folderFiles();
  // The first and the last month are valid, as are the years 00 and 99. Without update files every
  // entry is skipped, which counts as success and changes nothing.
  for (const char* date : {"0100", "1299"}) {
    EXPECT_EQ(kv::batchDateError(date), std::nullopt) << date;
    EXPECT_EQ(runBatch(date).result.status, 0) << date;  // no update files for these months
  }
  EXPECT_EQ(folderFiles(), before);
}

TEST(BoltexBatch, AMissingCatalogEndsTheRunWithStatusOne) {
  ScratchFolder folder;
  const BatchRun run = runBatch("0692", false, true);
  EXPECT_EQ(run.result.status, 1);
  EXPECT_EQ(run.result.message, "cannot find DIR.CAT file");
  // A JSON report ends with its status object even when the run fails before the first entry; the
  // reason is in the message of the result.
  EXPECT_EQ(run.lines, std::vector<std::string>{"{\"status\": \"error\"}"});
}

// An empty update and a read-only directory file fail their entries, named, with their files as
// they were; the entries after them are merged and the run ends with status 1.
TEST(BoltexBatch, AFailedEntryIsNamedAndTheOthersAreStillMerged) {
  // Both report formats are run on fresh files, since the first run changes N1.DIR and N4.DIR.
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    ScratchFolder folder;
    writeEntries({{"OLD1\r\n", "NEW1\r\n"},
                  {"OLD2\r\n", ""},
                  {"OLD3\r\n", "NEW3\r\n"},
                  {"OLD4\r\n", "NEW4\r\n"}});
    ASSERT_EQ(::chmod("N3.DIR", 0444), 0);
    const BatchRun run = runBatch("0692", false, json);
    EXPECT_EQ(run.result.status, 1);
    // Two entries fail, and the message of the run is that of the first one; the failure of N3.DIR
    // appears only in its own report line.
    EXPECT_EQ(run.result.message, "N2.F92: error 62, input past end");
    // The text summary gains its "failed" part here, which runs without a failure do not show. In
    // JSON the failed entries carry an extra "message" member.
    const std::vector<std::string> expected =
        json ? std::vector<std::string>{
                   "{\"entry\": \"Entry 1\", \"file\": \"N1.DIR\", \"update\": \"N1.F92\", "
                   "\"result\": \"merged\", \"lines\": 1}",
                   "{\"entry\": \"Entry 2\", \"file\": \"N2.DIR\", \"update\": \"N2.F92\", "
                   "\"result\": \"error\", \"lines\": 0, \"message\": \"N2.F92: error 62, input "
                   "past end\"}",
                   "{\"entry\": \"Entry 3\", \"file\": \"N3.DIR\", \"update\": \"N3.F92\", "
                   "\"result\": \"error\", \"lines\": 0, \"message\": \"N3.DIR: error 75, "
                   "path/file access error\"}",
                   "{\"entry\": \"Entry 4\", \"file\": \"N4.DIR\", \"update\": \"N4.F92\", "
                   "\"result\": \"merged\", \"lines\": 1}",
                   "{\"status\": \"error\"}"}
             : std::vector<std::string>{
                   "N1.DIR: merged, 1 line from N1.F92 (Entry 1)",
                   "N2.DIR: failed, N2.F92: error 62, input past end (Entry 2)",
                   "N3.DIR: failed, N3.DIR: error 75, path/file access error (Entry 3)",
                   "N4.DIR: merged, 1 line from N4.F92 (Entry 4)",
                   "2 merged, 0 created, 0 already merged, 0 skipped (no update), 2 failed"};
    EXPECT_EQ(run.lines, expected);
    // The whole folder is compared, so a failed entry may leave neither a changed file nor a
    // partly written one beside it.
    EXPECT_EQ(folderFiles(),
              (std::map<std::string, std::string>{{"DIR.CAT", ScratchFolder::read("DIR.CAT")},
                                                  {"N1.DIR", "NEW1\r\nOLD1\r\n"},
                                                  {"N1.F92", "NEW1\r\n"},
                                                  {"N2.DIR", "OLD2\r\n"},
                                                  {"N2.F92", ""},
                                                  {"N3.DIR", "OLD3\r\n"},
                                                  {"N3.F92", "NEW3\r\n"},
                                                  {"N4.DIR", "NEW4\r\nOLD4\r\n"},
                                                  {"N4.F92", "NEW4\r\n"}}));
    struct stat info {};
    ASSERT_EQ(::stat("N3.DIR", &info), 0);
    // The mask drops the file type and keeps the permission bits: the file must still be read-only
    // after the failed merge.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
  }
}

// A catalog suffix that is the update's extension makes the two files one: never merged, with
// or without --force, and the file stays as it was.
TEST(BoltexBatch, AnUpdateFileThatIsTheDirectoryFileIsRefusedByName) {
  ScratchFolder folder;
  // With the suffix .F92 the directory file of entry N1 is N1.F92, the same name its June 1992
  // update has.
  ScratchFolder::write("DIR.CAT", ",.F92\r\n1,N1,Entry 1\r\n");
  ScratchFolder::write("N1.F92", "NEW1\r\nOLD1\r\n");
  // Force skips the question whether the update is already merged, but it must not skip this
  // refusal.
  for (const bool force : {false, true}) {
    const BatchRun run = runBatch("0692", force);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.result.message, "N1.F92: the update file is the directory file itself");
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{
                  "N1.F92: failed, N1.F92: the update file is the directory file "
                  "itself (Entry 1)",
                  "0 merged, 0 created, 0 already merged, 0 skipped (no update), 1 failed"}));
    EXPECT_EQ(ScratchFolder::read("N1.F92"), "NEW1\r\nOLD1\r\n");
  }
}

// A pid of a process that has ended.
pid_t endedProcess() {
  const pid_t child = fork();
  // The child leaves through _exit, so that it does not run the exit handlers or flush the buffers
  // it shares with the test program.
  if (child == 0) _exit(0);
  // Until its parent has waited for it, an ended child still occupies its pid and would look
  // alive.
  waitpid(child, nullptr, 0);
  return child;
}

// What a killed merge left beside the directory files goes at any start of the merger, batch or
// screens, whichever entry it was for; what a live process holds stays.
TEST(BoltexBatch, AnyStartRemovesTheHiddenFilesOfEndedMerges) {
  for (const bool batch : {true, false}) {
    SCOPED_TRACE(batch ? "batch" : "screens");
    MergerRun m;
    // The one entry has no update, so the run has nothing to merge and the removal can only come
    // from the start itself.
    writeEntries({{"OLD1\r\n", nullptr}});
    // A hidden file is named after a hash of its directory file, the machine, the pid of its
    // writer and a last number. GONE.DIR is in no catalog here, so the cleanup cannot depend on
    // the entries.
    const std::string owner =
        ".kv-new-" + pc::hexDigits(pc::fnv1a("GONE.DIR"), 16) + "-" + pc::machineTag() + "-";
    const std::string abandoned = owner + std::to_string(endedProcess()) + "-42";
    // The parent of the test process serves as the live owner; its pid differs from that of the
    // merger, which runs inside the test.
    const std::string live = owner + std::to_string(getppid()) + "-43";
    ScratchFolder::write(abandoned, std::string(100000, 'x'));
    ScratchFolder::write(live, "being written");
    if (batch) {
      EXPECT_EQ(runBatch("0692").result.status, 0);
    } else {
      // One Escape is enough to leave the screens; the cleanup has to have happened by then.
      m.backend->key("\x1b");
      m.run();
    }
    EXPECT_FALSE(ScratchFolder::exists(abandoned));
    EXPECT_TRUE(ScratchFolder::exists(live));
  }
}

// A catalog whose prefix leads through many folders makes names longer than a report shows.
TEST(BoltexBatch, NamesLongerThan200CharactersAreCutInTheReport) {
  ScratchFolder folder;
  const DeepFolder deep = makeDeepFolder();
  const std::string& prefix = deep.dosPath;
  // The catalog holds the DOS form of the path, while the test reaches the same folder through its
  // host path.
  ScratchFolder::write("DIR.CAT", "\"" + prefix + "\",.DIR\r\n1,GEN,General\r\n");
  ScratchFolder::write((deep.host / "GEN.F92").string(), "NEW\r\n");
  const BatchRun text = runBatch("0692");
  ASSERT_EQ(text.lines.size(), 2u);
  // Only the report is shortened: the file created below is found under its full name, so the
  // merge itself must work with the uncut path.
  EXPECT_EQ(text.lines[0], cutName(prefix + "GEN.DIR") + ": created, 1 line from " +
                               cutName(prefix + "GEN.F92") + " (General)");
  EXPECT_EQ(ScratchFolder::read((deep.host / "GEN.DIR").string()), "NEW\r\n");
  const BatchRun json = runBatch("0692", false, true);
  ASSERT_EQ(json.lines.size(), 2u);
  // The second run finds the update already merged, so only the file name is looked for and not
  // the whole line. The cut comes before the JSON escaping, which lengthens the backslashes of a
  // path.
  EXPECT_NE(json.lines[0].find("\"file\": " + pc::jsonString(cutName(prefix + "GEN.DIR")) + ","),
            std::string::npos)
      << json.lines[0];
}

}  // namespace
