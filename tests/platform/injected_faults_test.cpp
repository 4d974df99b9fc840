// A failure at every host operation in turn: whatever step fails, the failure is raised and
// nothing that was on disk before is lost.
#include <gtest/gtest.h>

#include <cerrno>

#include "dos_test_folder.h"
#include "platform/dos_files.h"
#include "platform/host_faults.h"

namespace {

using InjectedFaults = DosTestFolder;

// Both fields are needed: a fault can fire and the work still succeed, for instance when a
// fallback takes over.
struct Outcome {
  bool fired;
  int code;  // 0: the work got through
};

// Lets the given number of host operations pass and fails the next one. The fault is cleared
// before returning, so the checks that follow work on an undisturbed host.
Outcome withFaultAfter(long operations, int errorNumber, const std::function<void()>& work) {
  pc::hostfaults::failAfter(operations, errorNumber);
  const int code = errorCodeOf(work);
  const bool fired = pc::hostfaults::fired();
  pc::hostfaults::clear();
  return {fired, code};
}

// Makes 228,890 bytes: 20,000 lines with 7 fixed bytes each, plus 88,890 digits.
std::string manyLines() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(InjectedFaults, TheHookFailsTheChosenOperationOnceOrForGood) {
  put("a.txt", "x");
  pc::DosFiles files;
  // One operation passes, the second fails and the third passes again. The count of 3 below shows
  // that each of these exists calls costs one operation and that counting goes on after the fault
  // has fired.
  pc::hostfaults::failAfter(1, EIO);
  EXPECT_TRUE(files.exists("a.txt"));  // the first operation passes
  EXPECT_EQ(errorCodeOf([&] { files.exists("a.txt"); }), pc::err::deviceIoError);
  EXPECT_TRUE(pc::hostfaults::fired());
  EXPECT_TRUE(files.exists("a.txt"));  // once only
  EXPECT_EQ(pc::hostfaults::operationsSeen(), 3);
  // With the third argument true the fault stays until clear, so both calls fail. The host's error
  // number decides the DOS code: EIO gave deviceIoError above, ENOSPC gives diskFull here.
  pc::hostfaults::failAfter(0, ENOSPC, true);
  EXPECT_EQ(errorCodeOf([&] { files.exists("a.txt"); }), pc::err::diskFull);
  EXPECT_EQ(errorCodeOf([&] { files.exists("a.txt"); }), pc::err::diskFull);
  pc::hostfaults::clear();
  EXPECT_TRUE(files.exists("a.txt"));
}

TEST_F(InjectedFaults, AReplacementIsOldOrNewNeverPartAndLeavesNoTemporary) {
  const std::string before = "old\r\n", after = manyLines();
  pc::DosFiles files;
  // Each round fails one operation later than the round before. The first round in which the fault
  // does not fire has run past the last operation, so by then each step has failed once and the
  // loop can end.
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    // Restores the old text, because the round before may have put the new one in place.
    put("DIR.CAT", before);
    const Outcome outcome = withFaultAfter(n, EIO, [&] {
      auto next = files.createReplacement("dir.cat");
      next->write(after);
      next->commit();
    });
    const std::string now = contents("DIR.CAT");
    // A raised error does not tell which text is there, so either is accepted, but it must be
    // whole.
    EXPECT_TRUE(now == before || now == after);
    if (outcome.code == 0) {
      EXPECT_EQ(now, after);  // only closing the synced folder may fail unreported
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"DIR.CAT"});
    if (!outcome.fired) break;
  }
}

TEST_F(InjectedFaults, AnOutputThatFailsAnywhereSaysSoAndOneThatClosesHoldsEverything) {
  const std::string text = manyLines();
  pc::DosFiles files;
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    const Outcome outcome = withFaultAfter(n, ENOSPC, [&] {
      auto out = files.createOutput("OUT.TXT");
      out->write(text);
      out->close();
    });
    // The equality works both ways: a full disk at any step, the close included, must be raised,
    // and diskFull must not appear without a fault.
    EXPECT_EQ(outcome.fired, outcome.code == pc::err::diskFull);
    if (outcome.code == 0) {
      EXPECT_EQ(contents("OUT.TXT"), text);
    }
    if (!outcome.fired) break;
  }
}

TEST_F(InjectedFaults, AReadThatFailsRaisesInsteadOfEndingEarly) {
  // One line of 200,000 bytes comes before the short ones, so a line cut short by a failing read
  // would show up as well as missing lines.
  const std::string text = std::string(200000, 'r') + "\r\n" + manyLines();
  put("IN.TXT", text);
  pc::DosFiles files;
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    std::string read;
    const Outcome outcome = withFaultAfter(n, EIO, [&] {
      auto in = files.openInput("IN.TXT");
      while (!in->atEnd()) read += in->readLine() + "\r\n";
      in->close();
    });
    if (outcome.code == 0) {
      EXPECT_EQ(read, text);  // a failing close of an input loses nothing
    }
    if (!outcome.fired) break;
  }
}

TEST_F(InjectedFaults, RecordsThatCannotBeWrittenAreNeverReadBackAsWritten) {
  pc::DosFiles files;
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    std::string block;
    const Outcome outcome = withFaultAfter(n, EIO, [&] {
      auto records = files.openRandom("TEMP.RND", 82);
      // Writes 3,000 records of 82 bytes, 246,000 bytes in all, then reads them back through the
      // same open file. The failure may therefore strike in a write or in the read.
      for (std::uint64_t r = 1; r <= 3000; ++r) records->put(r, std::to_string(r));
      records->getBlock(1, 3000, block);
      records->close();
    });
    EXPECT_EQ(outcome.fired, outcome.code != 0);
    if (outcome.code == 0) {
      // Short records come back padded with spaces. Record r starts at (r - 1) * 82, so the last
      // one starts at byte 245,918.
      EXPECT_EQ(block.substr(0, 4), "1   ");
      EXPECT_EQ(block.substr(2999 * 82, 5), "3000 ");
    }
    // The next round must start without the file, or records left by this one could pass for newly
    // written ones.
    std::remove("TEMP.RND");
    if (!outcome.fired) break;
  }
}

TEST_F(InjectedFaults, WithoutAnExclusiveRenameALinkDoesTheMoveAndStillRefusesToOverwrite) {
  pc::DosFiles files;
  int movedByLink = 0;
  // EINVAL at the exclusive rename makes the link take over, and the move still succeeds. At any
  // other step the same error must be raised with the source in place and no target left, hence
  // exactly one round that both fired and succeeded.
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    put("FROM.TXT", "moving");
    // EINVAL is what a file system without RENAME_NOREPLACE answers.
    const Outcome outcome = withFaultAfter(n, EINVAL, [&] { files.rename("from.txt", "TO.TXT"); });
    if (outcome.code == 0) {
      EXPECT_EQ(contents("TO.TXT"), "moving");
      EXPECT_FALSE(present("FROM.TXT"));
      if (outcome.fired) ++movedByLink;
    } else {
      EXPECT_EQ(contents("FROM.TXT"), "moving");
      EXPECT_FALSE(present("TO.TXT"));
    }
    // A target left here would make the next round's rename refuse for the wrong reason.
    std::remove("TO.TXT");
    if (!outcome.fired) break;
  }
  EXPECT_EQ(movedByLink, 1);

  put("FROM.TXT", "new");
  put("TO.TXT", "taken");
  // The outcome is ignored because the target is taken and the rename cannot succeed, whether the
  // fault fires or not. What counts is that neither file changes, in the fallback by link as well.
  for (long n = 0; n < 12; ++n) {
    withFaultAfter(n, EINVAL, [&] { files.rename("FROM.TXT", "TO.TXT"); });
    EXPECT_EQ(contents("TO.TXT"), "taken");
    EXPECT_EQ(contents("FROM.TXT"), "new");
  }
}

}  // namespace
