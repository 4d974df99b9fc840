// The one-line definitions of the run-time error codes shown in the error report.
#include <span>

#include "lib/frame/error_report.h"

namespace kv {

namespace {

// Pairs an error code with its text. The texts are string literals, so the pointers stay valid for
// the whole run and lookUp can copy from them at any time.
struct Definition {
  int code;
  const char* text;
};

// Codes 1 to 255 are looked up here. The gaps are deliberate to the lookup: a code in that range
// without an entry, such as 12, is reported as "undefined". Entries need no particular order, but
// each code should occur once, since a second entry for it would never be reached.
constexpr Definition mainTable[] = {
    {2, "syntax error (read stmt)"},
    {3, "return without gosub"},
    {4, "out of data"},
    {5, "illegal function call"},
    {6, "overflow"},
    {7, "out of memory"},
    {9, "subscript out of range"},
    {10, "duplicate definition"},
    {11, "division by zero"},
    {13, "type mismatch"},
    {14, "out of string space"},
    {15, "string too long"},
    {19, "no resume"},
    {20, "resume without error"},
    {24, "device time-out"},
    {25, "device fault"},
    {27, "out of paper"},
    {50, "field overflow"},
    {51, "internal error"},
    {52, "bad file number"},
    {53, "file not found"},
    {54, "bad file mode"},
    {55, "file already open"},
    {57, "device i/o error"},
    {58, "file already exists"},
    {61, "disk full"},
    {62, "input past end"},
    {63, "bad record number"},
    {64, "bad file name"},
    {67, "too many files"},
    {68, "device unavailable"},
    {69, "communications buffer overflow"},
    {70, "permission denied (write protected)"},
    {71, "disk not ready (close disk door)"},
    {72, "disk media error"},
    {73, "feature not available"},
    {74, "rename across disks"},
    {75, "path/file access error"},
    {76, "path not found"},
    {201, "out of stack space"},
    {202, "out of string temp space"},
    {203, "mismatched common variables"},
    {204, "mismatched program options"},
    {205, "mismatched program revisions"},
    {206, "invalid program file"},
    {242, "string/array memory corrupt"},
    {243, "chain/run from .EXE file only"},
    {244, "missing library"},
};

// Errors of the indexed-file library.
constexpr Definition indexedFileTable[] = {
    {1000, "file not found"},     {1001, "file already created"},
    {1002, "invalid call"},       {1003, "file not TBA"},
    {1004, "too many files"},     {1005, "key not found"},
    {1006, "end of file"},        {1007, "not open"},
    {1008, "key already exists"}, {1009, "too many keys"},
    {1010, "not DbHigh format"},  {1011, "file allows duplicates"},
    {1012, "bad parameter"},
};

// Errors of the sort library.
constexpr Definition sortTable[] = {
    {1100, "all went well"},
    {1103, "not enough memory available for sort"},
    {1108, "illegal item length"},
    {1109, "more than 2 billion input records"},
    {1110, "write error during sorting"},
    {1111, "read error during sorting"},
    {1112, "file creation error"},
};

// Scans the table from the front and returns the first match as a new string. A table has to be
// chosen by the caller first, so "undefined" means that the code lies in a known range but has no
// entry: 1101 goes to the sort table, matches nothing and ends here.
std::string lookUp(std::span<const Definition> table, int code) {
  for (const Definition& d : table) {
    if (d.code == code) return d.text;
  }
  return "undefined";
}

}  // namespace

// The code's range alone picks the table, so an entry added outside its table's range would never
// be found. The empty result differs from "undefined": errorMessage leaves out the comma and text
// for it, giving "error 300" but "error 12, undefined".
std::string errorDefinition(int code) {
  if (code >= 1 && code <= 255) return lookUp(mainTable, code);
  if (code >= 1000 && code <= 1099) return lookUp(indexedFileTable, code);
  if (code >= 1100 && code <= 1199) return lookUp(sortTable, code);
  return "";  // code 0, negative codes and codes without a table
}

}  // namespace kv
