#include "reader/print_hits.h"

#include <limits>
#include <string>

#include "platform/machine.h"
#include "platform/shown_name.h"
#include "reader/print_directory.h"

namespace kv {

void printHits(const CatalogHeader& header, const CatalogGrid& grid, const CatalogHits& hits,
               HitLineReader& lines) {
  auto& files = pc::machine().files;
  // A hidden name of this run: no file of the caller's is touched, and a signal removes it.
  const std::string listName = files.scratchNameFor("hits.fil");
  {
    auto out = files.createScratch(listName);
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const StoredHit hit = hits.at(i);
      out->write(pc::shownName(directoryFileName(header, grid, hit.cell)) + ":" +
                 std::to_string(hit.lineNumber) + ":");
      lines.read(hit, std::numeric_limits<std::size_t>::max(),
                 [&](std::string_view piece) { out->write(piece); });
      out->writeLine({});
    }
    out->close();
  }
  printDirectoryFile(listName);
  files.remove(listName);
  files.forgetScratch(listName);
}

}  // namespace kv
