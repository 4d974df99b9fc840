#pragma once
// The fields of an FMS entry line that questions about a whole catalog read: the file name in
// columns 1-13 and the date in columns 24-31. A line of a directory file counts as an entry line
// when a name begins in column 1 and columns 24-31 hold a valid date; header, remark and
// continuation lines do not. The line is taken as the screen shows it, without its end.

#include <optional>
#include <string_view>

#include "reader/list_date.h"

namespace kv {

// The date of an entry line; nothing for any other line.
std::optional<ListDate> entryLineDate(std::string_view line);

// The file name of an entry line without its trailing blanks; empty for any other line.
std::string_view entryLineName(std::string_view line);

// Columns 1-13 of any line without their trailing blanks, empty when column 1 is a blank: the
// name the line has if it is an entry line (a quick look before the whole test).
std::string_view nameColumns(std::string_view line);

}  // namespace kv
