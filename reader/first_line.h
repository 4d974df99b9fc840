#pragma once
// The length of a directory file's first line: the bytes before its first carriage return or
// line feed. Only the bytes held from the file's start are looked at: a first line that runs past
// them is wider than any page, and its length beyond that decides nothing, so a file without line
// ends costs no more time or memory than any other. An empty file has no first line: run-time
// error 62, input past end.

#include <cstdint>
#include <string_view>

namespace kv {

// head: the file's first bytes (the whole file when it is short). A first line that runs past
// them counts as long as the head.
std::int64_t firstLineLength(std::string_view head);

}  // namespace kv
