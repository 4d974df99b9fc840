/*
 * Checks DOS wildcard matching on plain strings, then listing and renaming through pc::DosFiles on
 * real files. The file tests lay out a folder with put and makeFolder, call DosFiles with names in
 * DOS style, and then look at the folder itself through present, contents and listing. Both
 * fixtures are aliases of DosTestFolder, so they differ only in the test names they give.
 */
#include <gtest/gtest.h>

#include "dos_test_folder.h"
#include "platform/dos_files.h"
#include "platform/dos_pattern.h"

namespace {

TEST(DosPattern, WildcardsMatchAsOnDos) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The pattern must cover the whole name, blind to case. A star may stand for nothing, so
  // RBBS*.DIR takes RBBS.DIR, while a question mark needs exactly one character, so A?C refuses AC
  // and ABBC. A closing .* also accepts a name without a dot, as README against *.* shows.
  for (const auto& c : std::vector<Case>{
           {"RBBS*.DIR", "RBBSGEN.DIR", true},
           {"RBBS*.DIR", "rbbsgen.dir", true},
           {"RBBS*.DIR", "RBBS.DIR", true},
           {"RBBS*.DIR", "RBBSGEN.DIR.BAK", false},
           {"RBBS*.DIR", "XRBBSGEN.DIR", false},
           {"*.DIR", "A.B.DIR", true},
           {"A?C", "ABC", true},
           {"A?C", "AC", false},
           {"A?C", "ABBC", false},
           {"*", "anything.at.all", true},
           {"*.*", "README", true},
           {"*.*", "a.txt", true},
           {"READ*.*", "README", true},
           {"README.*", "README.TXT", true},
           {"README.*", "READMEX", false},
           {"*A*B*", "xxAyyBzz", true},
           {"*A*B*", "xxByyAzz", false},
           {"EXACT", "exact", true},
           {"EXACT", "exactly", false},
       }) {
    EXPECT_EQ(pc::matchesDosPattern(c.pattern, c.name), c.matches)
        << c.pattern << " against " << c.name;
  }
}

using FindMatching = DosTestFolder;

TEST_F(FindMatching, ListsNormalFilesSortedWithTheFolderPartAsTyped) {
  makeFolder("Sub/RBBSDIR.DIR");  // a folder that matches is not listed
  for (const char* name : {"Sub/RBBSUTL.DIR", "Sub/rbbsgen.dir", "Sub/RBBSGEN.TXT",
                           "Sub/.RBBSHID.DIR", "Sub/MASTER.DIR"}) {
    put(name, "x");
  }
  pc::DosFiles files;
  // The order is by byte value: 'U' (0x55) comes before 'r' (0x72), where a case-blind sort would
  // put rbbsgen.dir first.
  EXPECT_EQ(files.findMatching("SUB\\RBBS*.DIR"),
            (std::vector<std::string>{"SUB\\RBBSUTL.DIR", "SUB\\rbbsgen.dir"}));
  // Five files lie in the folder, but the one with a leading dot is listed only when the pattern
  // itself starts with a dot.
  EXPECT_EQ(files.findMatching("sub/*.*").size(), 4u);
  EXPECT_EQ(files.findMatching("sub/.*"), std::vector<std::string>{"sub/.RBBSHID.DIR"});
  EXPECT_TRUE(files.findMatching("sub\\NONE*.X").empty());
  EXPECT_TRUE(files.findMatching("*.DIR").empty());  // the current folder has none
  put("HERE.DIR", "x");
  EXPECT_EQ(files.findMatching("*.DIR"), std::vector<std::string>{"HERE.DIR"});
  for (const auto& found : files.findMatching("SUB\\RBBS*.DIR")) files.remove(found);
  EXPECT_EQ(listing("Sub"),
            (std::vector<std::string>{".RBBSHID.DIR", "MASTER.DIR", "RBBSDIR.DIR", "RBBSGEN.TXT"}));
}

using Rename = DosTestFolder;

TEST_F(Rename, MovesAFileAndNeverOverwrites) {
  makeFolder("to");
  put("from.txt", "moving");
  put("Taken.Txt", "keep me");
  pc::DosFiles files;
  files.rename("FROM.TXT", "TO\\Moved.Txt");
  EXPECT_FALSE(present("from.txt"));
  EXPECT_EQ(contents("to/Moved.Txt"), "moving");

  // A target counts as taken when it matches an existing file in another case, when it is a
  // folder, or when it is the file moved above.
  for (const char* target : {"taken.txt", "TAKEN.TXT", "TO", "to\\moved.txt"}) {
    SCOPED_TRACE(target);
    put("again.txt", "new");
    EXPECT_EQ(errorCodeOf([&] { files.rename("again.txt", target); }), pc::err::fileAlreadyExists);
    EXPECT_EQ(contents("again.txt"), "new");
  }
  EXPECT_EQ(contents("Taken.Txt"), "keep me");
  EXPECT_EQ(contents("to/Moved.Txt"), "moving");
}

}  // namespace
