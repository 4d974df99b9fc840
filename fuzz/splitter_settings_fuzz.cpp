// VINDAR-A.CFG: any bytes either load six settings or raise input past end (62). Loaded
// settings hold no comma and no blank at either end, load the same with a UTF-8 byte order mark
// in front, and survive a save and a load unchanged when none holds a line-end byte (the form
// cannot type one) and the first does not begin with the mark's bytes (read as a mark then).
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "platform/run_time_error.h"
#include "splitter/splitter_settings.h"

namespace {

bool holdsLineEnd(const kv::SplitterSettings& s) {
  for (const std::string* field :
       {&s.masterName, &s.temporaryName, &s.prefix, &s.extension, &s.headerName, &s.chainOption}) {
    if (field->find_first_of("\r\n") != std::string::npos) return true;
    fuzz::check(field->find(',') == std::string::npos, "a setting holds a comma");
    fuzz::check(field->empty() || (field->front() != ' ' && field->back() != ' '),
                "a setting keeps a blank at one end");
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  fuzz::writeFile(std::string(kv::settingsFile), fuzz::asText(data, size));
  kv::SplitterSettings loaded;
  try {
    loaded = kv::loadSettings();
  } catch (const pc::RunTimeError& error) {
    fuzz::check(error.code == pc::err::inputPastEnd, "a load failed other than input past end");
    return 0;
  }
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  const std::string_view bytes = fuzz::asText(data, size);
  if (!bytes.starts_with(mark)) {
    fuzz::writeFile(std::string(kv::settingsFile), std::string(mark) + std::string(bytes));
    fuzz::check(kv::loadSettings() == loaded, "a byte order mark in front changed the settings");
  }
  if (holdsLineEnd(loaded) || loaded.masterName.starts_with(mark)) return 0;
  kv::saveSettings(loaded);
  fuzz::check(kv::loadSettings() == loaded, "settings changed by a save and a load");
  return 0;
}
