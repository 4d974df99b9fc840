#pragma once
// The length of a directory file's first line: the bytes before its first carriage return or
// line feed, or the whole file when it has no line end. Looked for in the bytes already held from
// the file's start, then, only when they hold no line end, in blocks read on from the disk, so a
// file without line ends costs no more memory than any other. An empty file has no first line:
// run-time error 62, input past end.

#include <cstdint>
#include <string_view>

#include "platform/dos_files.h"

namespace kv {

// head: the file's first bytes, as many as were read of it.
std::int64_t firstLineLength(std::string_view head, pc::BinaryInput& file);

}  // namespace kv
