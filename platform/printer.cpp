/*
 * Copies DOS files unchanged to one printer target, taken from target_, else the setting, else the
 * default. The channel opens at the first file that can be opened and serves the rest, so a list
 * without such a file opens none.
 */
#include "platform/printer.h"

#include <optional>
#include <vector>

#include "platform/dos_files.h"
#include "platform/printer_channel.h"
#include "platform/run_time_error.h"
#include "platform/settings.h"

namespace pc {

namespace {
constexpr std::size_t chunkSize = 64 * 1024;
}

void Printer::copyFiles(std::initializer_list<std::string_view> dosNames) {
  std::string where = target_;
  if (where.empty()) where = setting("KORVANE_PRINTER").value_or("");
  if (where.empty()) where = defaultPrinterTarget();
  if (where.empty()) return;  // no printer: the bytes are dropped
  std::optional<PrinterChannel> channel;
  std::vector<char> chunk(chunkSize);
  for (const std::string_view dosName : dosNames) {
    std::unique_ptr<BinaryInput> source;
    try {
      source = files_.openBinary(dosName);
    } catch (const RunTimeError&) {
      continue;
    }
    if (!channel) channel.emplace(where);
    if (!channel->isOpen()) return;
    try {
      // A read of 0 bytes ends the file; a failed write abandons the remaining files, while a read
      // error gives up only this one.
      while (const std::size_t got = source->read(chunk.data(), chunk.size())) {
        if (!channel->write(std::string_view(chunk.data(), got))) return;
      }
    } catch (const RunTimeError&) {
    }
  }
}

}  // namespace pc
