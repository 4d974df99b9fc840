// KATUL, the offline catalog reader; with --search, --since or --duplicates, the questions about
// the whole catalog for scripts.
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/standard_output.h"
#include "platform/terminal/charset.h"
#include "programs/batch_run.h"
#include "programs/program_host.h"
#include "reader/catalog_duplicates.h"
#include "reader/catalog_search.h"
#include "reader/list_date.h"
#include "reader/reader.h"
#include "reader/search_output.h"

namespace {

constexpr std::array<kv::OptionDefinition, 4> options{{
    {"--search", "TEXT", "print each line holding TEXT (any case) as FILE:N:LINE",
     [](kv::ProgramOptions& o, std::string_view value) { o.search = std::string(value); }},
    {"--since", "MM-DD-YY", "print each entry line dated on or after that day",
     [](kv::ProgramOptions& o, std::string_view value) { o.since = std::string(value); }},
    {"--duplicates", "", "print each file name on more than one entry line",
     [](kv::ProgramOptions& o, std::string_view) { o.duplicates = true; }},
    {"--json", "", "with the three above: JSON lines",
     [](kv::ProgramOptions& o, std::string_view) { o.json = true; }},
}};

constexpr kv::ProgramDescription description{
    "katul",
    "Shows the catalog of file areas in DIR.CAT and browses, searches and prints\n"
    "their directory files.",
    options, "with --search, --since or --duplicates: 0 found, 1 none found,\n2 an error"};

constexpr int searchMatched = 0, searchNothing = 1, searchError = 2;

// The search speaks the terminal's character set as the screen does: UTF-8, or printable ASCII.
bool utf8Locale() {
  return pc::environmentCharset() == pc::Charset::utf8;
}

int usageError(const char* what) {
  return kv::reportEnd(description.name, {searchError, what});
}

// Runs a question about the whole catalog in the current folder: answers on standard output in
// large blocks, problems on standard error, statuses as grep's. An answer that could not be
// written is an error, as in grep; the writer's end names it on standard error.
int answer(const kv::ProgramOptions& o,
           const std::function<kv::CatalogSearchResult(kv::HitWriter&, const kv::ProblemSink&)>&
               question) {
  const bool utf8 = utf8Locale();
  kv::CatalogSearchResult found;
  pc::StandardOutput& out = pc::standardOutput();
  const kv::RunResult run = kv::runBatch(o.commandTail, [&] {
    kv::HitWriter writer(out.blocks(),
                         o.json ? kv::HitWriter::Form::json : kv::HitWriter::Form::text, utf8);
    found = question(writer, [&](const std::string& problem) {
      out.flush();
      const std::string line = "katul: " + kv::shownText(problem, utf8) + "\n";
      std::fwrite(line.data(), 1, line.size(), stderr);
    });
  });
  out.flush();
  if (run.status != 0) return kv::reportEnd(description.name, {searchError, run.message});
  if (found.failed || out.failed()) return searchError;
  return found.matched ? searchMatched : searchNothing;
}

int runCatalogSearch(const kv::ProgramOptions& o) {
  kv::CatalogQuery query;
  if (o.search) {
    const auto text = kv::searchTextToCp437(*o.search, utf8Locale());
    if (!text) return usageError("TEXT holds a character without a code page 437 form");
    if (text->empty()) return usageError("TEXT is empty");
    query.text = *text;
  }
  if (o.since) {
    query.since = kv::parseListDate(*o.since);
    if (!query.since) return usageError("--since needs a date MM-DD-YY, e.g. 06-01-92");
  }
  return answer(o, [&](kv::HitWriter& writer, const kv::ProblemSink& problem) {
    return kv::searchCatalog(
        query, [&](const kv::CatalogHit& hit) { writer.hit(hit); }, problem);
  });
}

int runDuplicates(const kv::ProgramOptions& o) {
  if (o.search || o.since) return usageError("--duplicates takes no --search or --since");
  return answer(o, [](kv::HitWriter& writer, const kv::ProblemSink& problem) {
    return kv::findDuplicateNames(writer, problem);
  });
}

}  // namespace

int main(int argc, char** argv) {
  return kv::runCommand(argc, argv, description, [](const kv::ProgramOptions& o) {
    if (o.duplicates) return runDuplicates(o);
    if (o.search || o.since) return runCatalogSearch(o);
    if (o.json) return usageError("--json needs --search, --since or --duplicates");
    return kv::runInTerminal(description.name, o.commandTail, kv::runReader);
  });
}
