// Update names and progress: an update date gives ".", a month letter of code 64 plus the
// date's leading month digits, then the date's last two characters. The progress row, which
// works its estimate out only near the next change, always shows what the plain estimate of
// the lines read so far shows, right-aligned in four columns, never more than 9999.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "merger/progress_line.h"
#include "merger/update_file.h"
#include "platform/machine.h"

namespace {

std::uint64_t takeNumber(const std::uint8_t*& data, std::size_t& size, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes && size > 0; ++i, ++data, --size) value = value << 8 | *data;
  return value;
}

std::string shownAt(int row) {
  std::string text;
  for (int column = 41; column < 47; ++column)
    text += static_cast<char>(pc::machine().video.charAt(row, column));
  return text;
}

void checkExtension(std::string_view date) {
  const std::string extension = kv::updateExtension(date);
  int month = 0;
  for (std::size_t i = 0; i < 2 && i < date.size() && date[i] >= '0' && date[i] <= '9'; ++i)
    month = month * 10 + (date[i] - '0');
  const std::string_view tail = date.size() < 2 ? date : date.substr(date.size() - 2);
  fuzz::check(extension.size() == 2 + tail.size() && extension[0] == '.' &&
                  extension[1] == static_cast<char>(64 + month) && extension.substr(2) == tail,
              "update extension misformed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  checkExtension(fuzz::asText(data, std::min<std::size_t>(size, 6)));

  const std::uint64_t firstLine = takeNumber(data, size, 2);
  const std::uint64_t fileSize = 1 + takeNumber(data, size, 3);
  const std::uint64_t lines = takeNumber(data, size, 2) % 4000;
  constexpr int row = 14;
  kv::ProgressLine progress(row, firstLine, fileSize);
  for (std::uint64_t read = 1; read <= lines; ++read) {
    progress.lineRead();
    const double percent = kv::progressPercent(firstLine, read, fileSize);
    fuzz::check(shownAt(row) == kv::progressText(percent), "progress row shows another value");
    fuzz::check(kv::progressShown(percent) <= 9999, "progress beyond 9999");
  }
  progress.done();
  fuzz::check(shownAt(row) == kv::progressDone, "finished progress not shown as 100 %");
  return 0;
}
