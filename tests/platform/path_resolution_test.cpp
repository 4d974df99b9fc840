/*
 * Checks how pc::DosFiles turns DOS names into host files: case-blind matching of each folder and
 * file, both separators, drive letters and absolute paths. Each test builds a small tree in the
 * fixture's folder and asks for it under other spellings. The later tests cover names that lead
 * nowhere and the DOS error code each kind of failure raises. Many tests rely on a host file
 * system that tells upper from lower case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "dos_test_folder.h"
#include "platform/dos_files.h"

namespace {

using PathResolution = DosTestFolder;

// Resolves and opens the name anew on each call, so the text tells which of several similar files
// was chosen.
std::string firstLine(pc::DosFiles& files, std::string_view name) {
  return files.openInput(name)->readLine();
}

TEST_F(PathResolution, EveryComponentMatchesCaseBlindWhateverTheSeparator) {
  makeFolder("Data/Sub");
  put("Data/Sub/Mixed.Txt", "found\r\n");
  pc::DosFiles files;
  for (const char* name : {"Data/Sub/Mixed.Txt", "DATA\\SUB\\MIXED.TXT", "data/sub\\mixed.txt",
                           "dAtA//SuB/mIxEd.TxT", "./DATA/../data/SUB/MIXED.TXT"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(files.exists(name));
    EXPECT_EQ(firstLine(files, name), "found");
    // The length counts the line end: 5 letters plus CR and LF.
    EXPECT_EQ(files.length(name), 7u);
  }
  // The answer has the spelling found on disk, not the one asked for.
  EXPECT_EQ(files.hostPath("DATA\\SUB\\MIXED.TXT"), "Data/Sub/Mixed.Txt");
  EXPECT_TRUE(files.folderExists("DATA\\sub"));
  EXPECT_FALSE(files.exists("DATA\\SUB"));  // a folder is not a file
  EXPECT_FALSE(files.folderExists("DATA\\SUB\\MIXED.TXT"));
}

TEST_F(PathResolution, AnExactMatchWinsThenTheFirstCaseBlindMatchInByteOrder) {
  // Three separate files whose names differ only in case, each with its own text to show which was
  // opened.
  put("readme", "lower\r\n");
  put("README", "upper\r\n");
  put("ReadMe", "mixed\r\n");
  pc::DosFiles files;
  EXPECT_EQ(firstLine(files, "readme"), "lower");
  EXPECT_EQ(firstLine(files, "ReadMe"), "mixed");
  EXPECT_EQ(firstLine(files, "README"), "upper");
  EXPECT_EQ(firstLine(files, "rEADME"), "upper");  // "README" < "ReadMe" < "readme"
}

TEST_F(PathResolution, ANewFileKeepsItsNameAsGivenInsideTheMatchedFolder) {
  makeFolder("out");
  pc::DosFiles files;
  // The folder takes its spelling from the disk, while the last part, which matches nothing yet,
  // is created as typed.
  files.createOutput("OUT\\NewFile.TXT")->close();
  EXPECT_EQ(listing("out"), std::vector<std::string>{"NewFile.TXT"});
  files.createOutput("out/newfile.txt")->close();  // the same file, found case-blind
  EXPECT_EQ(listing("out"), std::vector<std::string>{"NewFile.TXT"});
}

TEST_F(PathResolution, DriveLettersMapToTheirFoldersAndUnmappedOnesAreUnavailable) {
  makeFolder("drive-d/Files");
  put("drive-d/Files/A.TXT", "on d\r\n");
  put("drive-d/ROOT.TXT", "root of d\r\n");
  pc::DosFiles files;
  // Mapped with a small letter and used with both, so the letter's case does not matter.
  files.mapDrive('d', root() + "/drive-d");
  EXPECT_EQ(firstLine(files, "D:\\FILES\\A.TXT"), "on d");
  EXPECT_EQ(firstLine(files, "d:/files/a.txt"), "on d");
  // Without a separator after the colon the name still starts at the folder mapped to the drive.
  EXPECT_EQ(firstLine(files, "D:ROOT.TXT"), "root of d");
  EXPECT_TRUE(files.folderExists("D:"));
  EXPECT_TRUE(files.folderExists("D:\\"));
  // The found name keeps the drive prefix, so it can be passed back to DosFiles as it is.
  EXPECT_EQ(files.findMatching("D:*.TXT"), std::vector<std::string>{"D:ROOT.TXT"});

  // Questions answer false for an unmapped drive, while the operations below raise an error.
  EXPECT_FALSE(files.exists("Q:\\FILES\\A.TXT"));
  EXPECT_FALSE(files.folderExists("Q:\\"));
  for (auto work : std::vector<std::function<void()>>{
           [&] { files.openInput("Q:\\A.TXT"); }, [&] { files.createOutput("Q:\\A.TXT"); },
           [&] { files.appendOutput("Q:A.TXT"); }, [&] { files.openRandom("Q:A.RND", 10); },
           [&] { files.openBinary("Q:A.TXT"); }, [&] { files.remove("Q:A.TXT"); },
           [&] { files.createReplacement("Q:A.TXT"); }, [&] { files.findMatching("Q:*.*"); }}) {
    EXPECT_EQ(errorCodeOf(work), pc::err::deviceUnavailable);
  }
}

TEST_F(PathResolution, AnAbsoluteHostPathIsTakenAsItStands) {
  put("abs.txt", "absolute\r\n");
  pc::DosFiles files;
  EXPECT_EQ(firstLine(files, root() + "/abs.txt"), "absolute");
  // The absolute path may still differ in case from the file on disk.
  EXPECT_EQ(firstLine(files, root() + "/ABS.TXT"), "absolute");
}

TEST_F(PathResolution, AMissingFileIs53AndAMissingFolderOnTheWayIs76) {
  makeFolder("here");
  put("plain.txt", "x");
  pc::DosFiles files;
  struct Case {
    const char* name;
    int code;
  };
  // Only a missing last part gives fileNotFound. A missing folder before it gives pathNotFound,
  // and so does a plain file used as a folder, as in plain.txt\file.txt.
  for (const auto& c : std::vector<Case>{{"missing.txt", pc::err::fileNotFound},
                                         {"HERE\\missing.txt", pc::err::fileNotFound},
                                         {"nowhere\\file.txt", pc::err::pathNotFound},
                                         {"here\\nowhere\\file.txt", pc::err::pathNotFound},
                                         {"plain.txt\\file.txt", pc::err::pathNotFound}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(files.exists(c.name));
    EXPECT_EQ(errorCodeOf([&] { files.openInput(c.name); }), c.code);
    EXPECT_EQ(errorCodeOf([&] { files.openBinary(c.name); }), c.code);
    EXPECT_EQ(errorCodeOf([&] { files.length(c.name); }), c.code);
    EXPECT_EQ(errorCodeOf([&] { files.remove(c.name); }), c.code);
    // The source is missing while the target name is free, so the code must come from the source.
    EXPECT_EQ(errorCodeOf([&] { files.rename(c.name, "elsewhere.txt"); }), c.code);
  }
  // For new files the last part may be missing, but the folder must exist. Nothing may be created
  // or moved here, since plain.txt has to stay in place for the second name.
  for (const char* name : {"nowhere\\new.txt", "plain.txt\\new.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorCodeOf([&] { files.createOutput(name); }), pc::err::pathNotFound);
    EXPECT_EQ(errorCodeOf([&] { files.appendOutput(name); }), pc::err::pathNotFound);
    EXPECT_EQ(errorCodeOf([&] { files.openRandom(name, 8); }), pc::err::pathNotFound);
    EXPECT_EQ(errorCodeOf([&] { files.createReplacement(name); }), pc::err::pathNotFound);
    EXPECT_EQ(errorCodeOf([&] { files.rename("plain.txt", name); }), pc::err::pathNotFound);
  }
  EXPECT_EQ(errorCodeOf([&] { files.findMatching("nowhere\\*.*"); }), pc::err::pathNotFound);
}

TEST_F(PathResolution, AFolderOpenedAsAFileIsAnAccessError) {
  makeFolder("Folder");
  pc::DosFiles files;
  // The folder is found case-blind first and then refused for being a folder, so the code is an
  // access error and not fileNotFound.
  for (auto work : std::vector<std::function<void()>>{
           [&] { files.openInput("FOLDER"); }, [&] { files.openBinary("folder"); },
           [&] { files.createOutput("FOLDER"); }, [&] { files.appendOutput("FOLDER"); },
           [&] { files.openRandom("FOLDER", 4); }, [&] { files.createReplacement("FOLDER"); },
           [&] { files.remove("FOLDER"); }}) {
    EXPECT_EQ(errorCodeOf(work), pc::err::pathFileAccessError);
  }
  EXPECT_TRUE(present("Folder"));
}

TEST_F(PathResolution, BadNamesAre64) {
  pc::DosFiles files;
  // The length of 7 keeps the NUL inside the string; without it the name would end after the A.
  const std::string withNul("A\0B.TXT", 7);
  // 300 characters are more than the 255 bytes that Linux file systems commonly allow for one
  // name.
  const std::string tooLong(300, 'N');
  for (const std::string& name : {std::string(), withNul, tooLong, "sub\\" + tooLong}) {
    // exists answers false for a bad name instead of raising, unlike the calls below.
    EXPECT_FALSE(files.exists(name));
    EXPECT_EQ(errorCodeOf([&] { files.openInput(name); }), pc::err::badFileName);
    EXPECT_EQ(errorCodeOf([&] { files.createOutput(name); }), pc::err::badFileName);
    EXPECT_EQ(errorCodeOf([&] { files.hostPath(name); }), pc::err::badFileName);
  }
  EXPECT_EQ(errorCodeOf([&] { files.findMatching(""); }), pc::err::badFileName);
  // A name cut at its NUL would have left a file called A behind.
  EXPECT_TRUE(listing().empty());
}

TEST_F(PathResolution, NothingIsCachedBetweenCalls) {
  pc::DosFiles files;
  EXPECT_FALSE(files.exists("LATE.TXT"));
  put("late.txt", "now\r\n");
  EXPECT_TRUE(files.exists("LATE.TXT"));
  // Both spellings now exist, and the exact one must win although the other was found a moment
  // ago.
  put("LATE.TXT", "exact\r\n");
  EXPECT_EQ(firstLine(files, "LATE.TXT"), "exact");
  std::filesystem::remove("LATE.TXT");
  std::filesystem::remove("late.txt");
  EXPECT_FALSE(files.exists("LATE.TXT"));
}

TEST_F(PathResolution, RemoveDeletesTheMatchedFile) {
  put("Gone.Txt", "x");
  pc::DosFiles files;
  files.remove("GONE.TXT");
  EXPECT_FALSE(present("Gone.Txt"));
  // The second remove finds nothing, so a repeated delete is an error and not a silent success.
  EXPECT_EQ(errorCodeOf([&] { files.remove("GONE.TXT"); }), pc::err::fileNotFound);
}

}  // namespace

namespace {

TEST_F(PathResolution, SameFileSeesOneFileUnderTwoNames) {
  makeFolder("sub");
  put("sub/Master.Dir", "m");
  put("other.dir", "m");
  // A hard link gives one file two unrelated names, which comparing resolved paths could not
  // detect.
  ASSERT_EQ(link("sub/Master.Dir", "linked.dir"), 0);
  pc::DosFiles files;
  EXPECT_TRUE(files.sameFile("SUB\\MASTER.DIR", "sub/master.dir"));
  EXPECT_TRUE(files.sameFile("SUB\\MASTER.DIR", "./SUB/../sub/Master.Dir"));
  EXPECT_TRUE(files.sameFile("LINKED.DIR", "SUB\\MASTER.DIR"));
  // Both files hold the same single byte, so equal contents do not make them one file.
  EXPECT_FALSE(files.sameFile("OTHER.DIR", "SUB\\MASTER.DIR"));
  // Equal names are not enough: a missing file is not the same as itself, and neither is a folder.
  EXPECT_FALSE(files.sameFile("MISSING.DIR", "MISSING.DIR"));
  EXPECT_FALSE(files.sameFile("SUB", "SUB"));
}

}  // namespace
