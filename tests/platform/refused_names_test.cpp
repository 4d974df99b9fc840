// Names DOS refuses (64) and files the program holds open (55).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dos_test_folder.h"
#include "platform/dos_files.h"
#include "platform/file_swap.h"

namespace {

using RefusedNames = DosTestFolder;

TEST_F(RefusedNames, ControlCodesWildcardsAndStrayColonsAre64InEveryOperation) {
  // Gives the rename to a refused name a real source, so that its error is about the new name and
  // not about a missing file.
  put("GOOD.TXT", "x\r\n");
  pc::DosFiles files;
  // Makes C: a known drive, so "C:\SUB:X.TXT" is refused for its second colon and not for its
  // drive.
  files.mapDrive('C', root());
  // The offending character may stand in the folder part too, as in "SUB\A?B\GOOD.TXT". The
  // literal after \x01 is split because B is a hex digit and would be read as part of the escape.
  const std::vector<std::string> refused = {"RBBSB?D.DIR",
                                            "RBBSA*B.DIR",
                                            "RBBS<|>.DIR",
                                            "A\"B.DIR",
                                            "A>B",
                                            "A<B",
                                            "A|B",
                                            std::string("A\x01"
                                                        "B.DIR"),
                                            std::string("A\x1f"),
                                            std::string("TAB\tNAME"),
                                            std::string("DEL\x7f"),
                                            "AB:C.DIR",
                                            "C:\\SUB:X.TXT",
                                            "SUB\\A?B\\GOOD.TXT",
                                            "::"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    // A refused name simply does not exist here; the question itself raises no error.
    EXPECT_FALSE(files.exists(name));
    // Rename appears twice, with the name as target and as source, so both of its arguments are
    // checked.
    for (const auto& work : std::vector<std::function<void()>>{
             [&] { files.openInput(name); }, [&] { files.createOutput(name); },
             [&] { files.appendOutput(name); }, [&] { files.openRandom(name, 82); },
             [&] { files.openBinary(name); }, [&] { files.createReplacement(name); },
             [&] { files.remove(name); }, [&] { files.rename("GOOD.TXT", name); },
             [&] { files.rename(name, "OTHER.TXT"); }, [&] { files.scratchNameFor(name); }}) {
      EXPECT_EQ(errorCodeOf(work), pc::err::badFileName);
    }
  }
  // After 15 names with 10 operations each, nothing was created and GOOD.TXT was neither moved nor
  // removed.
  EXPECT_EQ(listing(), std::vector<std::string>{"GOOD.TXT"});
}

TEST_F(RefusedNames, OtherNamesStayAsTheyWere) {
  pc::DosFiles files;
  files.mapDrive('C', root());
  // Names close to the refused ones that must go on working: a colon after the drive letter,
  // several dots, blanks and punctuation, bytes above 7Fh and a length of 200.
  for (const std::string& name : std::vector<std::string>{
           "C:GOOD.TXT", "c:\\deep.name.with.dots", "long name with blanks and ~#%&'()+,;=@[]^{}",
           "\xe9t\xe9.dir", std::string(200, 'L')}) {
    SCOPED_TRACE(name);
    // Closed at once, since the remove below would be refused with 55 while the file is open.
    EXPECT_EQ(errorCodeOf([&] { files.createOutput(name)->close(); }), 0);
    EXPECT_TRUE(files.exists(name));
    EXPECT_EQ(errorCodeOf([&] { files.remove(name); }), 0);
  }
}

TEST_F(RefusedNames, WildcardsStayWildcardsInDirectorySearches) {
  put("RBBSBAD.DIR", "");
  put("RBBSBID.DIR", "");
  put("RBBSGEN.DIR", "");
  pc::DosFiles files;
  // The ? stands for the A and the I; RBBSGEN.DIR has a G where the pattern wants a B.
  EXPECT_EQ(files.findMatching("RBBSB?D.DIR"),
            (std::vector<std::string>{"RBBSBAD.DIR", "RBBSBID.DIR"}));
  EXPECT_EQ(files.findMatching("*"),
            (std::vector<std::string>{"RBBSBAD.DIR", "RBBSBID.DIR", "RBBSGEN.DIR"}));
  // The last part alone may hold wildcards; in the folder part they are refused as in the other
  // operations.
  EXPECT_EQ(errorCodeOf([&] { files.findMatching("SUB?\\*.DIR"); }), pc::err::badFileName);
}

TEST_F(RefusedNames, AnOpenFileCannotBeDeletedRenamedOrOpenedForOutput) {
  put("MASTER.DIR", "line\r\n");
  put("OTHER.DIR", "other\r\n");
  pc::DosFiles files;
  // Tries seven ways to remove, rename or write to an open file and returns their codes in order.
  // The last two go through FileSwap, which must not get round the refusal.
  const auto refusals = [&](const std::string& name) {
    std::vector<int> codes;
    for (const auto& work : std::vector<std::function<void()>>{
             [&] { files.remove(name); }, [&] { files.rename(name, "MOVED.DIR"); },
             [&] { files.createOutput(name); }, [&] { files.appendOutput(name); },
             [&] { files.openRandom(name, 82); },
             [&] { pc::FileSwap(files, "").replace("OTHER.DIR", name); },
             [&] { pc::FileSwap(files, "").remove(name); }}) {
      codes.push_back(errorCodeOf(work));
    }
    return codes;
  };
  const std::vector<int> allRefused(7, pc::err::fileAlreadyOpen);
  {
    // The end of each block destroys its file objects and so closes them; the next block starts
    // with nothing open.
    auto input = files.openInput("master.dir");  // found case-blind: the same file
    EXPECT_EQ(refusals("MASTER.DIR"), allRefused);
    auto second = files.openInput("MASTER.DIR");  // reading twice is fine
    input->close();
    EXPECT_EQ(refusals("MASTER.DIR"), allRefused);  // still open through the second input
  }
  {
    auto output = files.appendOutput("MASTER.DIR");
    EXPECT_EQ(refusals(".\\MASTER.DIR"), allRefused);
  }
  {
    auto random = files.openRandom("TEMP.RND", 82);
    EXPECT_EQ(errorCodeOf([&] { files.remove("TEMP.RND"); }), pc::err::fileAlreadyOpen);
  }
  // Three rounds of seven refusals left the text whole: an attempt must be refused before it
  // truncates anything.
  EXPECT_EQ(contents("MASTER.DIR"), "line\r\n");
  EXPECT_EQ(errorCodeOf([&] { files.remove("TEMP.RND"); }), 0);  // closed now
  EXPECT_EQ(errorCodeOf([&] { files.rename("MASTER.DIR", "MOVED.DIR"); }), 0);
}

}  // namespace
