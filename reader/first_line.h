#pragma once
// The length of a directory file's first line: the bytes before its first carriage return or
// line feed, or the whole file when it has no line end. Found by scanning in blocks, so a file
// without line ends costs no more memory than any other. An empty file has no first line: run-time
// error 62, input past end.

#include <cstdint>

#include "platform/dos_files.h"

namespace kv {

std::int64_t firstLineLength(pc::BinaryInput& file);

}  // namespace kv
