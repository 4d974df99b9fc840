#include <algorithm>
#include <array>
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

// Reads an entry's number, name and description. False when the file ends after blank fields
// only: blank lines after the last entry. An entry cut short otherwise raises 62.
bool readEntry(CatalogFieldReader& fields, std::array<std::string, 3>& entry) {
  bool blank = true;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (blank && fields.atEndAfterBlanks()) return false;
    entry[i] = fields.readField();
    blank = blank && fields.lastFieldBlank();
  }
  return true;
}

}  // namespace

void loadCatalog(CatalogHeader& header, CatalogGrid& grid) {
  auto& files = pc::machine().files;
  if (!files.exists(catalogFileName)) endForMissingCatalog();
  auto input = files.openInput(catalogFileName);
  input->skipUtf8Mark();
  CatalogFieldReader fields(*input);
  clearCatalog(grid);
  header.prefix = fields.readField();
  header.suffix = fields.readField();
  CatalogCell fill;
  // The end of the file is tested only before an entry and after its blank fields.
  std::array<std::string, 3> entry;
  while (!fields.atEnd() && fill.page <= catalogPages && readEntry(fields, entry)) {
    const double number = entryNumber(entry[0]);
    std::string& name = entry[1];
    std::string& description = entry[2];
    if (number < lowestEntryNumber || number > highestEntryNumber) continue;
    description.resize(std::min(description.size(), descriptionLength));
    grid.at(fill) = CatalogEntry{std::move(name), std::move(description)};
    advanceCell(fill);
  }
  input->close();
}

}  // namespace kv
