// The questions about a whole catalog beside the text search: entry lines new since a day, file
// names that stand on more than one entry line, and the status when not one file could be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/output_blocks.h"
#include "reader/catalog_duplicates.h"
#include "reader/catalog_search.h"
#include "reader/entry_line_fields.h"
#include "reader/list_date.h"
#include "reader/search_output.h"
#include "reader_fixture.h"

namespace {

struct Answer {
  // The output blocks append to this as they are delivered, so it is complete once they have been
  // destroyed.
  std::string out;
  // Problem messages in the order they were reported, kept apart from the hits so that a test can
  // check each by itself.
  std::vector<std::string> problems;
  kv::CatalogSearchResult result;
};

// Runs one question with a fresh writer and gathers all it produces. The question comes in as a
// function, so the text search and the duplicate names share the same sinks and differ in the call
// alone.
Answer ask(
    const std::function<kv::CatalogSearchResult(kv::HitWriter&, const kv::ProblemSink&)>& question,
    kv::HitWriter::Form form = kv::HitWriter::Form::text) {
  Answer answer;
  {
    // The inner scope destroys the writer and then the blocks before the answer is returned. Bytes
    // may still wait in a block until then, and the lambda appends them to the local answer by
    // reference, so a return from inside the scope could lose the tail.
    pc::OutputBlocks out([&](std::string_view bytes) { return answer.out.append(bytes), true; });
    kv::HitWriter writer(out, form, true);
    answer.result =
        question(writer, [&](const std::string& problem) { answer.problems.push_back(problem); });
  }
  return answer;
}

Answer search(std::string text, std::optional<std::string> since) {
  kv::CatalogQuery query{std::move(text), {}};
  // A day that does not parse leaves the query without a limit, as if none had been given, so a
  // test of the limit has to pass a valid date.
  if (since) query.since = kv::parseListDate(*since);
  return ask([&](kv::HitWriter& writer, const kv::ProblemSink& problem) {
    return kv::searchCatalog(
        query, [&](const kv::CatalogHit& hit) { writer.hit(hit); }, problem);
  });
}

// With the default size these small catalogs fit in one group of names; a tiny size forces many
// groups, and the output has to stay the same.
Answer duplicates(std::size_t groupBytes = kv::duplicateGroupBytes,
                  kv::HitWriter::Form form = kv::HitWriter::Form::text) {
  return ask(
      [&](kv::HitWriter& writer, const kv::ProblemSink& problem) {
        return kv::findDuplicateNames(writer, problem, groupBytes);
      },
      form);
}

// An entry line in the FMS columns: name 1-13, size 14-22, date 24-31, description from 34.
std::string entry(std::string name, std::string date, std::string description) {
  // Pads a short name to 13 columns and would cut a longer one. The ten characters after it fill
  // columns 14-23, which puts the date at 24-31. Changing either width moves the date off its
  // columns, and the line stops being an entry line.
  name.resize(13, ' ');
  return name + "    12345 " + date + "  " + description;
}

TEST(ListDate, TheDateFormAndTheYearWindow) {
  struct Case {
    const char* text;
    std::optional<kv::ListDate> date;
  };
  // The first seven rows parse, the rest do not. Years 80-99 mean 1980-1999 and 00-79 mean
  // 2000-2079. February 29 needs a leap year, so 2000 and 1992 pass and 1993 fails. The form is
  // exactly eight characters, with a zero and not a blank before a single digit.
  const std::vector<Case> cases = {
      {"06-01-92", kv::ListDate{1992, 6, 1}},
      {"12-31-99", kv::ListDate{1999, 12, 31}},
      {"01-01-80", kv::ListDate{1980, 1, 1}},
      {"12-31-79", kv::ListDate{2079, 12, 31}},
      {"01-01-00", kv::ListDate{2000, 1, 1}},
      {"02-29-00", kv::ListDate{2000, 2, 29}},
      {"02-29-92", kv::ListDate{1992, 2, 29}},
      {"02-29-93", std::nullopt},
      {"02-30-00", std::nullopt},
      {"04-31-92", std::nullopt},
      {"00-10-92", std::nullopt},
      {"13-01-92", std::nullopt},
      {"06-00-92", std::nullopt},
      {"6-1-92", std::nullopt},
      {"06/01/92", std::nullopt},
      {"06-01-1992", std::nullopt},
      {" 6-01-92", std::nullopt},
      {"0a-01-92", std::nullopt},
      {"06-01-9", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv::parseListDate(c.text), c.date);
  }
  // Dates compare by full year, then month, then day: 01-31-92 comes before 02-01-92 although its
  // day is the larger.
  EXPECT_LT(*kv::parseListDate("12-31-99"), *kv::parseListDate("01-01-00")) << "99 before 00";
  EXPECT_LT(*kv::parseListDate("12-31-79"), (kv::ListDate{2080, 1, 1}));
  EXPECT_LT(*kv::parseListDate("01-31-92"), *kv::parseListDate("02-01-92"));
}

TEST(EntryLineFields, NameAndDateOnlyOnEntryLines) {
  const std::string line = entry("CHESS.ZIP", "06-01-92", "chess game");
  EXPECT_EQ(kv::entryLineName(line), "CHESS.ZIP");
  EXPECT_EQ(kv::entryLineDate(line), (kv::ListDate{1992, 6, 1}));
  // Column 31 holds the last digit of the date, so no description is needed. Cut to 30 characters,
  // the date reads 06-01-9 and is refused.
  EXPECT_EQ(kv::entryLineName(line.substr(0, 31)), "CHESS.ZIP") << "the date ends the fields";
  EXPECT_FALSE(kv::entryLineDate(line.substr(0, 30)));
  EXPECT_EQ(kv::entryLineName(std::string(" ").append(line.substr(1))), "")
      << "a continuation line";
  // A name counts only together with a valid date in columns 24-31. Month 13 therefore takes the
  // name away too, and the sentence below has a real date, but it starts at column 29.
  EXPECT_EQ(kv::entryLineName(entry("BAD.ZIP", "13-01-92", "x")), "");
  EXPECT_EQ(kv::entryLineName("Files of the month, updated 06-01-92"), "");
}

struct CatalogQuestionsTest : ReaderFixture {};

TEST_F(CatalogQuestionsTest, SinceKeepsEntryLinesFromTheDayOnAndCombinesWithTheText) {
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n1,NEW,New\r\n2,LF,Unix\r\n");
  // Hits are numbered over all lines, not just entry lines: the header is 1, the continuation is
  // 4, and Y2K.ZIP is therefore 5. The date in the continuation's text is past the limit but
  // stands outside the date columns.
  ScratchFolder::write("NEW.DIR", "Header line of the list\r\n" +
                                      entry("OLD.ZIP", "05-31-92", "chess, the day before") +
                                      "\r\n" + entry("DAY.ZIP", "06-01-92", "the day itself") +
                                      "\r\n" +
                                      "                                 chess 07-01-92\r\n" +
                                      entry("Y2K.ZIP", "01-01-00", "chess after 1999") + "\r\n");
  ScratchFolder::write("LF.DIR", entry("EIGHTY.ZIP", "01-01-80", "chess of 1980") + "\n" +
                                     entry("LATE.ZIP", "12-31-79", "chess of 2079") + "\n");
  const Answer since = search("", "06-01-92");
  EXPECT_EQ(since.out, "NEW.DIR:3:" + entry("DAY.ZIP", "06-01-92", "the day itself") + "\n" +
                           "NEW.DIR:5:" + entry("Y2K.ZIP", "01-01-00", "chess after 1999") + "\n" +
                           "LF.DIR:2:" + entry("LATE.ZIP", "12-31-79", "chess of 2079") + "\n");
  EXPECT_TRUE(since.result.matched);
  const Answer both = search("CHESS", "06-01-92");
  EXPECT_EQ(both.out, "NEW.DIR:5:" + entry("Y2K.ZIP", "01-01-00", "chess after 1999") + "\n" +
                          "LF.DIR:2:" + entry("LATE.ZIP", "12-31-79", "chess of 2079") + "\n")
      << "the continuation line holds the text but is no entry line";
  // Three entry lines in NEW.DIR and two in LF.DIR make five. The header and the continuation stay
  // out even with the earliest day the date form can name.
  const std::string all = search("", "01-01-80").out;
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 5)
      << "every entry line; 1980 is the first year";
  EXPECT_EQ(search("", "01-01-79").out,
            "LF.DIR:2:" + entry("LATE.ZIP", "12-31-79", "chess of 2079") + "\n")
      << "79 is 2079";
}

TEST_F(CatalogQuestionsTest, SinceLooksAtTheStartOfALongLineWhereverTheTextIs) {
  // The line is a little over 3 MiB and the text begins 20 bytes before its end, so the date in
  // columns 24-31 lies far from the match that it has to decide.
  std::string longLine = entry("BIG.ZIP", "06-01-92", std::string(3 << 20, 'z'));
  longLine.replace(longLine.size() - 20, 6, "needle");
  std::string oldLong = entry("OLDBIG.ZIP", "05-01-92", std::string(3 << 20, 'z'));
  oldLong.replace(oldLong.size() - 20, 6, "needle");
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n1,BIG,Big\r\n");
  ScratchFolder::write("BIG.DIR", oldLong + "\r\n" + longLine + "\r\n");
  const Answer found = search("NEEDLE", "06-01-92");
  ASSERT_TRUE(found.result.matched);
  EXPECT_EQ(found.out.substr(0, 10), "BIG.DIR:2:");
  EXPECT_NE(found.out.find("needle"), std::string::npos);
}

TEST_F(CatalogQuestionsTest, NotOneFileReadIsAFailureSomeMissingAreNot) {
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n1,GONE,Gone\r\n2,LOST,Lost\r\n");
  const Answer none = search("x", std::nullopt);
  EXPECT_TRUE(none.result.failed);
  EXPECT_EQ(none.problems,
            (std::vector<std::string>{"GONE.DIR: file not found", "LOST.DIR: file not found",
                                      "not one directory file of the catalog could be read"}));
  // The duplicate question follows the same rule as the search: with both files missing it has
  // failed, not merely found nothing.
  EXPECT_TRUE(duplicates().result.failed);
  // One readable file out of two is enough to clear the failure, even though it holds no match.
  // The missing file is still named, but the closing message about the whole catalog is gone.
  ScratchFolder::write("LOST.DIR", "nothing to find\r\n");
  const Answer some = search("x", std::nullopt);
  EXPECT_FALSE(some.result.failed);
  EXPECT_FALSE(some.result.matched);
  EXPECT_EQ(some.problems, std::vector<std::string>{"GONE.DIR: file not found"});
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n");
  EXPECT_FALSE(search("x", std::nullopt).result.failed) << "a catalog without entries";
}

TEST_F(CatalogQuestionsTest, DuplicatesWithinOneFileAndAcrossTwo) {
  ScratchFolder::write("DIR.CAT", "\"\",\".DIR\"\r\n1,GAM,\"Games, all\"\r\n2,UTL,Tools\r\n");
  const std::string chess1 = entry("CHESS.ZIP", "01-02-92", "chess");
  const std::string go1 = entry("GO.ZIP", "12-31-91", "go");
  const std::string chess2 = entry("chess.zip", "06-01-92", "chess again");
  const std::string only = entry("ONCE.ZIP", "06-01-92", "once");
  const std::string go2 = entry("Go.Zip", "02-29-00", "go, later");
  ScratchFolder::write("GAM.DIR", "Header\r\n" + chess1 + "\r\n" + go1 + "\r\n" + chess2 + "\r\n" +
                                      only + "\r\n   ONCE.ZIP  continued\r\n");
  // ONCE.ZIP stands in three lines, but one begins with blanks and this one has no date in its
  // columns. That leaves a single entry line, so the name must not appear in the output.
  ScratchFolder::write("UTL.DIR", go2 + "\n" + "ONCE.ZIP is no entry line\n");
  // Names are compared without regard to case and the heading is in capitals, while each place
  // shows its line unchanged. Places follow catalog order, then line order.
  const std::string text = "CHESS.ZIP\nGAM.DIR:2:" + chess1 + "\nGAM.DIR:4:" + chess2 +
                           "\nGO.ZIP\nGAM.DIR:3:" + go1 + "\nUTL.DIR:1:" + go2 + "\n";
  const Answer found = duplicates();
  EXPECT_EQ(found.out, text) << "both names kept in one group";
  EXPECT_TRUE(found.result.matched);
  EXPECT_FALSE(found.result.failed);
  EXPECT_EQ(duplicates(1).out, text) << "every name a group of its own, written as it is met";
  const std::string json =
      "{\"name\": \"CHESS.ZIP\", \"places\": [{\"entry\": \"Games, all\", \"file\": \"GAM.DIR\", "
      "\"line\": 2, \"text\": \"" +
      chess1 + "\"}, {\"entry\": \"Games, all\", \"file\": \"GAM.DIR\", \"line\": 4, \"text\": \"" +
      chess2 + "\"}]}\n";
  // Only the first group is compared, so the expected text is cut to one JSON object. Its entry
  // field is the catalog's description, with the comma from the quoted cell kept.
  EXPECT_EQ(
      duplicates(kv::duplicateGroupBytes, kv::HitWriter::Form::json).out.substr(0, json.size()),
      json);
  // With the second place of both names gone, nothing is written, not even a heading, and matched
  // stays false.
  ScratchFolder::write("UTL.DIR", "");
  ScratchFolder::write("GAM.DIR", chess1 + "\r\n" + go1 + "\r\n");
  EXPECT_FALSE(duplicates().result.matched);
  EXPECT_EQ(duplicates().out, "");
}

}  // namespace
