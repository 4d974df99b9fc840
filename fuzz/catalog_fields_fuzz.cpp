// DIR.CAT fields: any bytes are read as fields until the input ends, each read taking at least
// one byte and keeping at most fieldBytes of it. A read before the end raises only input past
// end (62), and only where nothing but blanks is left; the read after the end always raises it.
// Plain fields never hold a carriage return, a line feed or a tab; a blank field is empty. The
// whole catalog loads or raises 62, and one that loads (without quotes, which could run on)
// loads the same with a blank line after it.
#include <cmath>
#include <cstdint>
#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_fields.h"
#include "fuzz/fuzz_machine.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace {

bool endsInBlanksOnly(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  return !bytes.empty() && bytes.back() == ' ';
}

// The loaded catalog as one string, or nothing after input past end.
std::string loaded(std::string_view bytes) {
  fuzz::writeFile("DIR.CAT", bytes);
  kv::CatalogHeader header;
  kv::CatalogGrid grid;
  try {
    kv::loadCatalog(header, grid);
  } catch (const pc::RunTimeError& error) {
    fuzz::check(error.code == pc::err::inputPastEnd, "a catalog failed other than input past end");
    return {};
  }
  std::string all = header.prefix + '\0' + header.suffix;
  for (const kv::CatalogEntry& entry : grid.cells)
    all += '\0' + entry.name + '\0' + entry.description;
  return all;
}

bool raisesInputPastEnd(kv::CatalogFieldReader& reader) {
  try {
    reader.readField();
  } catch (const pc::RunTimeError& error) {
    return error.code == pc::err::inputPastEnd;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string_view bytes = fuzz::asText(data, size);
  fuzz::writeFile("DIR.CAT", bytes);
  auto input = pc::machine().files.openInput("DIR.CAT", true);
  kv::CatalogFieldReader reader(*input);
  std::size_t fields = 0;
  while (!reader.atEnd()) {
    const int first = input->peekByte();
    std::string field;
    try {
      field = reader.readField();
    } catch (const pc::RunTimeError& error) {
      fuzz::check(error.code == pc::err::inputPastEnd && endsInBlanksOnly(bytes),
                  "a read before the end raised, with more than blanks left");
      break;
    }
    fuzz::check(++fields <= size, "more fields than bytes");
    fuzz::check(field.size() <= kv::fieldBytes, "a field longer than the bytes kept");
    fuzz::check(!reader.lastFieldBlank() || field.empty(), "a blank field that is not empty");
    if (first != '"' && first != ' ')
      fuzz::check(field.find_first_of("\r\n\t") == std::string::npos,
                  "a plain field holds a line end or a tab");
    fuzz::check(!std::isnan(kv::entryNumber(field)), "an entry number that is not a number");
  }
  fuzz::check(raisesInputPastEnd(reader), "a read after the end did not raise input past end");
  input->close();
  const std::string catalog = loaded(bytes);
  if (!catalog.empty() && bytes.find('"') == std::string_view::npos)
    fuzz::check(loaded(std::string(bytes) + "\r\n") == catalog,
                "a blank line after the catalog changed it");
  return 0;
}
