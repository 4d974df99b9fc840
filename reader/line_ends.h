#pragma once
// How the browser and the search turn a directory file's bytes into screen text. The file's first
// line end decides its kind: CR LF, CR alone or LF alone. A line's end shows as one blank: the CR
// of a CR LF or CR file, the LF of an LF file; the other of the two bytes is dropped. So a CR LF
// pair is one blank in every kind, and lines of 79 characters fill one screen row each. Every
// other byte stays a glyph.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

inline constexpr char lineFeed = 10;
inline constexpr char carriageReturn = 13;

struct LineEnds {
  char shown;           // shown as a blank
  char dropped;         // left out
  std::int64_t length;  // bytes of a line end in the file
};
inline constexpr LineEnds crLfEnds{carriageReturn, lineFeed, 2};
inline constexpr LineEnds crEnds{carriageReturn, lineFeed, 1};
inline constexpr LineEnds lfEnds{lineFeed, carriageReturn, 1};

// The kind of line end of a file whose first bytes are `head`: LF when its first line end is a
// lone LF, CR when it is a CR with another byte after it, else CR LF (also for a head without any
// line end, or one whose last byte is its first CR).
const LineEnds& lineEndsOf(std::string_view head);

std::string withLineEndsHandled(std::string_view bytes, const LineEnds& ends = crLfEnds);

}  // namespace kv
