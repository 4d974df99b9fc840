// FILES= lines of c:\config.sys and c:\autoexec.bat: any bytes give a bounded value, the same
// whether the lines end in CR LF or in LF alone, and the sub-file limit from the two values is
// the larger minus 10, at most 55, with the host's limit standing in when both are 0.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "platform/machine.h"
#include "splitter/files_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  static const bool mapped = [] {
    pc::machine().files.mapDrive('C', fuzz::scratchFolder());
    return true;
  }();
  (void)mapped;
  std::string text(fuzz::asText(data, size));
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  fuzz::writeFile("config.sys", text);
  const int lfOnly = kv::readFilesSetting(kv::configFile);
  std::string crLf;
  for (char c : text) {
    if (c == '\n') crLf += '\r';
    crLf += c;
  }
  fuzz::writeFile("config.sys", crLf);
  const int config = kv::readFilesSetting(kv::configFile);
  fuzz::check(config == lfOnly, "LF and CR LF line ends give different FILES values");
  fuzz::check(config >= -1'000'000'000 && config <= 1'000'000'000, "FILES value unbounded");
  for (int autoexec : {0, 7, 15, 20, 70}) {
    for (int host : {8, 1024}) {
      const int limit = kv::subFileLimitFor(autoexec, config, host);
      const int files = std::max(autoexec, config) == 0 ? host : std::max(autoexec, config);
      fuzz::check(limit == std::min(files - 10, 55), "sub-file limit misworked");
    }
  }
  return 0;
}
