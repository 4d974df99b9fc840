/*
 * Works out from the FILES values of two start-up files how many sub-files may be open at once.
 * computeSubFileLimit reads both files and lets subFileLimitFor combine the values; limitAllowsRun
 * then judges the result, and showNotEnoughFiles records and shows a refusal.
 */
#include "splitter/files_setting.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "lib/screen/screen.h"
#include "platform/ascii_case.h"
#include "platform/machine.h"

namespace kv {

namespace {

// The whole number a text begins with, as BASIC's VAL reads it: leading blanks skipped, an
// optional sign, then digits; 0 when no digit follows.
long long leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  constexpr long long ceiling = 1'000'000'000;  // far beyond any limit; keeps the sum bounded
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(ceiling, value * 10 + (text[i] - '0'));
  return negative ? -value : value;
}

// Letter case does not matter and blanks after the "=" are skipped: "files= 40" gives 40. Without
// an "=" the number is sought at the start of the line, so "FILES 40" gives 0 and the reader goes
// on to the next line.
int filesValueOf(std::string_view line) {
  const std::string upper = pc::asciiUpper(line);
  if (upper.find("FILES") == std::string::npos) return 0;
  const std::size_t equals = upper.find('=');
  // The number is a view into upper, which therefore has to live until the conversion is done.
  const std::string_view number = equals == std::string::npos
                                      ? std::string_view(upper)
                                      : std::string_view(upper).substr(equals + 1);
  return static_cast<int>(leadingNumber(number));
}

}  // namespace

int readFilesSetting(std::string_view fileName) {
  pc::DosFiles& files = pc::machine().files;
  if (!files.exists(fileName)) return 0;
  auto input = files.openInput(fileName);
  int value = 0;
  while (value == 0 && !input->atEnd()) value = filesValueOf(input->readLine());
  input->close();
  return value;
}

int subFileLimitFor(int autoexecValue, int configValue, int hostOpenFileLimit) {
  int files = std::max(autoexecValue, configValue);
  if (files == 0) files = hostOpenFileLimit;
  // A value of 40 gives 30, and 100 gives 55 because of the cap. A value under 10 gives a negative
  // limit, which limitAllowsRun refuses like any other below fewestSubFiles.
  return std::min(files - filesKeptBack, mostSubFiles);
}

int computeSubFileLimit() {
  const int a = readFilesSetting(autoexecFile);
  const int c = readFilesSetting(configFile);
  return subFileLimitFor(a, c, pc::DosFiles::openFileLimit());
}

bool limitAllowsRun(int subFileLimit) {
  return subFileLimit >= fewestSubFiles;
}

void showNotEnoughFiles() {
  // The least FILES value is the fewest sub-files plus those kept back, 5 + 10 = 15.
  pc::machine().outcome.fail(pc::exit_status::refused,
                             "not enough files allocated, FILES= must be at least " +
                                 std::to_string(fewestSubFiles + filesKeptBack));
  setColour(red, black);
  locate(16, 20);
  printText("**  Not enough files allocated  **");
  printBell();
  locate(17, 20);
  printText("** At least 20 files are needed **");
  printBell();
  pc::machine().clock.pause(3);
}

void raiseHandleLimit(int count) {
  pc::DosFiles::raiseOpenFileLimit(count);
}

}  // namespace kv
