#include <algorithm>
#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_fields.h"
#include "platform/machine.h"
#include "platform/program_end.h"

namespace kv {

namespace {

constexpr int lowestEntryNumber = 1;
constexpr int highestEntryNumber = 999;

[[noreturn]] void endForMissingCatalog() {
  auto& m = pc::machine();
  m.console.setColours(4, 0);
  m.console.locate(12, 20);
  m.console.write("*** Cannot find DIR.CAT file ***");
  m.console.bell();
  m.console.newLine();
  m.clock.pause(2);
  m.outcome.fail(pc::exit_status::failed, "cannot find DIR.CAT file");
  throw pc::ProgramEnd{pc::exit_status::failed};
}

}  // namespace

void loadCatalog(CatalogHeader& header, CatalogGrid& grid) {
  auto& files = pc::machine().files;
  if (!files.exists(catalogFileName)) endForMissingCatalog();
  auto input = files.openInput(catalogFileName);
  CatalogFieldReader fields(*input);
  clearCatalog(grid);
  header.prefix = fields.readField();
  header.suffix = fields.readField();
  CatalogCell fill;
  // The end of the file is tested only before an entry: an entry cut short is a read error.
  while (!fields.atEnd() && fill.page <= catalogPages) {
    const double number = entryNumber(fields.readField());
    std::string name = fields.readField();
    std::string description = fields.readField();
    if (number < lowestEntryNumber || number > highestEntryNumber) continue;
    description.resize(std::min(description.size(), descriptionLength));
    grid.at(fill) = CatalogEntry{std::move(name), std::move(description)};
    advanceCell(fill);
  }
  input->close();
}

}  // namespace kv
