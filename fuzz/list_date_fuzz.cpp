// Dates of file lists from the command line and from the date columns of entry lines: a date is
// accepted only in the form mm-dd-yy, names a day that exists in the year window 1980-2079, and
// reads back as the text it came from; the entry-line fields stay inside the line.
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_machine.h"
#include "reader/entry_line_fields.h"
#include "reader/list_date.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  if (const auto date = kv::parseListDate(text)) {
    fuzz::check(date->year >= 1980 && date->year <= 2079, "a year outside the window");
    fuzz::check(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31,
                "a month or day out of range");
    char back[16];
    std::snprintf(back, sizeof back, "%02d-%02d-%02d", date->month, date->day, date->year % 100);
    fuzz::check(text == back, "the date does not read back as its text");
    fuzz::check(kv::parseListDate(back) == date, "the text read back gives another date");
  }
  const std::string_view name = kv::entryLineName(text);
  fuzz::check(name.size() <= 13 && text.substr(0, name.size()) == name,
              "the name is not the start of the line");
  fuzz::check(name.empty() == !kv::entryLineDate(text), "a name without a date or the reverse");
  return 0;
}
