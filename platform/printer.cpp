#include "platform/printer.h"

#include <vector>

#include "platform/dos_files.h"
#include "platform/printer_channel.h"
#include "platform/run_time_error.h"
#include "platform/settings.h"

namespace pc {

namespace {
constexpr std::size_t chunkSize = 64 * 1024;
}

void Printer::copyFile(std::string_view dosName) {
  std::string where = target_;
  if (where.empty()) where = setting("KORVANE_PRINTER").value_or("");
  if (where.empty()) where = defaultPrinterTarget();
  if (where.empty()) return;  // no printer: the bytes are dropped
  // As "copy <file> prn > nul": a source that cannot be read prints nothing and says nothing.
  std::unique_ptr<BinaryInput> source;
  try {
    source = files_.openBinary(dosName);
  } catch (const RunTimeError&) {
    return;
  }
  PrinterChannel channel(where);
  if (!channel.isOpen()) return;
  std::vector<char> chunk(chunkSize);
  try {
    while (const std::size_t got = source->read(chunk.data(), chunk.size())) {
      if (!channel.write(std::string_view(chunk.data(), got))) return;
    }
  } catch (const RunTimeError&) {
  }
}

}  // namespace pc
