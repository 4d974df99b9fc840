// Faults of a real host: a full disk, a read-only disk, a rename across disks, too many files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "child_process.h"
#include "dos_test_folder.h"
#include "platform/dos_files.h"

namespace {

using RealFaults = DosTestFolder;

// A child whose setup the host does not permit returns a text that begins with "SKIP: ". This has
// to be a macro, because GTEST_SKIP returns from the function it stands in, and that must be the
// test itself.
#define SKIP_WHEN_UNAVAILABLE(result) \
  if ((result).rfind("SKIP: ", 0) == 0) GTEST_SKIP() << (result)

// The code as text, since a child hands back one string; 0 means that the work raised no error.
std::string codeOf(const std::function<void()>& work) {
  return std::to_string(errorCodeOf(work));
}

// The findings of a child, one word each, separated by blanks.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

TEST_F(RealFaults, AFullDiskIs61AndAReplacementLeavesTheOldFile) {
  makeFolder("small");
  const std::string result = inPrivateMountNamespace([&]() -> std::string {
    if (auto failed = mountSmallDisk(root() + "/small", 64); !failed.empty()) return failed;
    pc::DosFiles files;
    // 100 KiB, more than the small disk can take.
    const std::string lines(100 * 1024, 'x');
    put("small/CATALOG", "old\r\n");
    std::vector<std::string> seen;
    seen.push_back(codeOf([&] {
      auto out = files.createOutput("SMALL\\BIG.TXT");
      out->writeLine(lines);
      out->close();
    }));
    // The partial file still fills the disk. Without this the next step could fail because of the
    // leftover and not because of its own data.
    files.remove("SMALL\\BIG.TXT");
    seen.push_back(codeOf([&] {
      auto out = files.createOutput("SMALL\\TINY.TXT");
      out->write(std::string(80 * 1024, 'y'));  // buffered: only close() can tell
      out->close();
    }));
    files.remove("SMALL\\TINY.TXT");
    seen.push_back(codeOf([&] {
      auto next = files.createReplacement("small\\catalog");
      next->writeLine(lines);
      next->commit();
    }));
    // The old text, then the number of entries in the folder: 1 shows that CATALOG is alone and no
    // unfinished new version stayed beside it.
    seen.push_back(contents("small/CATALOG") + std::to_string(listing("small").size()));
    seen.push_back(codeOf([&] {
      // 2000 records of 82 bytes are 164000 bytes, again too many. Either a put or the close may
      // be the one to fail; the code is the same.
      auto records = files.openRandom("SMALL\\TEMP.RND", 82);
      for (std::uint64_t n = 1; n <= 2000; ++n) records->put(n, "record");
      records->close();
    }));
    return joined(seen);
  });
  SKIP_WHEN_UNAVAILABLE(result);
  EXPECT_EQ(result, "61 61 61 old\r\n1 61");
}

// Linux lets /dev/full be opened and refuses writes to it for lack of space, so this test needs no
// mount.
TEST_F(RealFaults, DevFullIs61) {
  pc::DosFiles files;
  EXPECT_EQ(errorCodeOf([&] {
              auto out = files.createOutput("/dev/full");
              out->writeLine("x");
              out->close();
            }),
            pc::err::diskFull);
  EXPECT_EQ(errorCodeOf([&] {
              auto out = files.appendOutput("/dev/full");
              out->writeLine("x");
              out->sync();
            }),
            pc::err::diskFull);
  // Declared outside the lambdas so that close() can be asked twice on the same object.
  auto failed = files.createOutput("/dev/full");
  failed->writeLine("x");
  EXPECT_EQ(errorCodeOf([&] { failed->close(); }), pc::err::diskFull);
  EXPECT_EQ(errorCodeOf([&] { failed->close(); }), pc::err::diskFull);  // never success later
}

TEST_F(RealFaults, AReadOnlyDiskIs70) {
  makeFolder("ro");
  // Written before the mount, as the folder takes no files afterwards.
  put("ro/FILE.TXT", "kept\r\n");
  const std::string result = inPrivateMountNamespace([&]() -> std::string {
    if (auto failed = mountReadOnly(root() + "/ro"); !failed.empty()) return failed;
    pc::DosFiles files;
    std::vector<std::string> seen;
    // Every operation gets its own code, so one that wrongly succeeds shows as a 0 at its place
    // among the seven.
    for (auto work : std::vector<std::function<void()>>{
             [&] { files.createOutput("RO\\NEW.TXT"); },
             [&] { files.createOutput("RO\\FILE.TXT"); },
             [&] { files.appendOutput("RO\\FILE.TXT"); },
             [&] { files.openRandom("RO\\TEMP.RND", 82); },
             [&] { files.createReplacement("RO\\FILE.TXT"); },
             [&] { files.remove("RO\\FILE.TXT"); },
             [&] { files.rename("RO\\FILE.TXT", "RO\\OTHER.TXT"); }}) {
      seen.push_back(codeOf(work));
    }
    // Reading must still work, and the text proves that no refused operation cut or removed the
    // file.
    seen.push_back(files.openInput("ro\\file.txt")->readLine());
    return joined(seen);
  });
  SKIP_WHEN_UNAVAILABLE(result);
  EXPECT_EQ(result, "70 70 70 70 70 70 70 kept");
}

TEST_F(RealFaults, RenameAcrossDisksIs74) {
  makeFolder("other");
  const std::string result = inPrivateMountNamespace([&]() -> std::string {
    if (auto failed = mountSmallDisk(root() + "/other", 64); !failed.empty()) return failed;
    // Put there after the mount: an earlier file would be hidden beneath the new disk.
    put("other/FROM.TXT", "x");
    pc::DosFiles files;
    // A braced list is evaluated from left to right, so exists() looks after the failed rename;
    // its 1 means the source was not lost.
    return joined({codeOf([&] { files.rename("OTHER\\FROM.TXT", "TO.TXT"); }),
                   std::to_string(files.exists("OTHER\\FROM.TXT"))});
  });
  SKIP_WHEN_UNAVAILABLE(result);
  EXPECT_EQ(result, "74 1");
}

TEST_F(RealFaults, TooManyOpenFilesIs67AndTheLimitRisesToTheHardLimit) {
  put("open.txt", "x");
  // In a child, because a process without privileges cannot raise a hard limit again once it is
  // lowered, and later tests would inherit the small one.
  const std::string result = inChild([&]() -> std::string {
    // Soft limit 32, which the opens run into, and hard limit 48, as far as raising can go.
    const rlimit small{32, 48};
    if (setrlimit(RLIMIT_NOFILE, &small) != 0) return "setrlimit failed";
    pc::DosFiles files;
    // A sanitizer build checks an object's type the first time it sees one, through a pipe of its
    // own: let it see the types used here while handles are still free.
    errorCodeOf([&] { files.openInput("MISSING.TXT"); });
    files.openInput("OPEN.TXT").reset();
    std::vector<std::string> seen{std::to_string(pc::DosFiles::openFileLimit())};
    // Keeps the inputs alive; if they were dropped, their handles would be free again and the loop
    // would not reach the limit.
    std::vector<std::unique_ptr<pc::TextInput>> open;
    seen.push_back(codeOf([&] {
      for (int i = 0; i < 100; ++i) open.push_back(files.openInput("OPEN.TXT"));
    }));
    open.clear();
    pc::DosFiles::raiseOpenFileLimit(40);
    seen.push_back(std::to_string(pc::DosFiles::openFileLimit()));
    pc::DosFiles::raiseOpenFileLimit(20);  // never lowers
    seen.push_back(std::to_string(pc::DosFiles::openFileLimit()));
    // 60 is above the hard limit of 48: the call reports 67, yet the limit has gone up from 40 to
    // 48, as the next value shows.
    seen.push_back(codeOf([] { pc::DosFiles::raiseOpenFileLimit(60); }));
    seen.push_back(std::to_string(pc::DosFiles::openFileLimit()));
    return joined(seen);
  });
  EXPECT_EQ(result, "32 67 40 40 67 48");
}

}  // namespace

namespace {

TEST_F(RealFaults, AFileThatRefusesIs70AndAFolderThatCannotBeSearchedIs75) {
  makeFolder("locked");
  makeFolder("readonly");
  put("locked/FILE.TXT", "hidden");
  put("readonly/FILE.TXT", "mine");
  // The other user must be able to pass through the test folder itself, or the codes below would
  // come from there. "locked" lets in its owner alone; "readonly" can be searched but takes no new
  // or removed names, and the file in it is readable by its owner alone.
  ASSERT_EQ(chmod(root().c_str(), 0755), 0);
  ASSERT_EQ(chmod("locked", 0700), 0);
  ASSERT_EQ(chmod("readonly", 0555), 0);
  ASSERT_EQ(chmod("readonly/FILE.TXT", 0600), 0);
  const std::string result = inChild([&]() -> std::string {
    // The group changes first, since after setuid the right to change it is gone. Root would not
    // be stopped by the permission bits, hence the other user.
    if (setgid(65534) != 0 || setuid(65534) != 0) return "SKIP: cannot become another user";
    pc::DosFiles files;
    // Behind "locked" the file cannot even be seen: 75, 75 and exists() 0. In "readonly" it can be
    // seen, so the four operations are refused with 70 and exists() still gives 1.
    return joined({codeOf([&] { files.openInput("LOCKED\\FILE.TXT"); }),
                   codeOf([&] { files.createOutput("locked\\new.txt"); }),
                   std::to_string(files.exists("LOCKED\\FILE.TXT")),
                   codeOf([&] { files.openInput("READONLY\\FILE.TXT"); }),
                   codeOf([&] { files.createOutput("READONLY\\NEW.TXT"); }),
                   codeOf([&] { files.remove("READONLY\\FILE.TXT"); }),
                   codeOf([&] { files.createReplacement("READONLY\\FILE.TXT"); }),
                   std::to_string(files.exists("READONLY\\FILE.TXT"))});
  });
  // Comes before the skip and the comparison, which may leave the test: an ordinary user cannot
  // delete files from a folder without write permission.
  ASSERT_EQ(chmod("readonly", 0755), 0);
  SKIP_WHEN_UNAVAILABLE(result);
  EXPECT_EQ(result, "75 75 0 70 70 70 70 1");
}

}  // namespace
