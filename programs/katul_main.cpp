// KATUL, the offline catalog reader; with --search, the catalog search for scripts.
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/terminal/charset.h"
#include "programs/batch_run.h"
#include "programs/program_host.h"
#include "reader/catalog_search.h"
#include "reader/reader.h"
#include "reader/search_output.h"

namespace {

constexpr std::array<pc::OptionDefinition, 2> options{{
    {"--search", "TEXT", "print each line holding TEXT (any case) as FILE:N:LINE",
     [](pc::ProgramOptions& o, std::string_view value) { o.search = std::string(value); }},
    {"--json", "", "with --search: each line found as one JSON object",
     [](pc::ProgramOptions& o, std::string_view) { o.json = true; }},
}};

constexpr pc::ProgramDescription description{
    "katul",
    "Shows the catalog of file areas in DIR.CAT and browses, searches and prints\n"
    "their directory files.",
    options, "with --search: 0 a line found, 1 none found, 2 an error"};

constexpr int searchMatched = 0, searchNothing = 1, searchError = 2;

// The search speaks the terminal's character set as the screen does: UTF-8, or printable ASCII.
bool utf8Locale() {
  return pc::environmentCharset() == pc::Charset::utf8;
}

void put(const std::string& text, std::FILE* stream) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// The search of the whole catalog in the current folder: hits on standard output, problems on
// standard error, statuses as grep's.
int runCatalogSearch(const pc::ProgramOptions& o) {
  const bool utf8 = utf8Locale();
  const auto text = kv::searchTextToCp437(*o.search, utf8);
  if (!text || text->empty()) {
    const char* what =
        !text ? "TEXT holds a character without a code page 437 form" : "TEXT is empty";
    return pc::reportEnd(description.name, {searchError, what});
  }
  kv::CatalogSearchResult found;
  const pc::RunResult run = pc::runBatch(o.commandTail, [&] {
    found = kv::searchCatalog(
        *text,
        [&](const kv::CatalogHit& hit) {
          put(o.json ? kv::hitJson(hit) : kv::hitLine(hit, utf8), stdout);
        },
        [&](const std::string& problem) {
          put("katul: " + kv::shownText(problem, utf8) + "\n", stderr);
        });
  });
  const bool written = std::fflush(stdout) == 0;
  if (run.status != 0) return pc::reportEnd(description.name, {searchError, run.message});
  if (found.failed || !written) return searchError;
  return found.matched ? searchMatched : searchNothing;
}

}  // namespace

int main(int argc, char** argv) {
  return pc::runCommand(argc, argv, description, [](const pc::ProgramOptions& o) {
    if (o.search) return runCatalogSearch(o);
    if (o.json) return pc::reportEnd(description.name, {2, "--json needs --search"});
    return pc::runInTerminal(description.name, o.commandTail, kv::runReader);
  });
}
