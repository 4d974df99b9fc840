#pragma once
// The open-file objects of the DOS file services, each made from a host handle it then owns.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace pc {

std::unique_ptr<TextInput> makeTextInput(int fd, bool stopAtByte26);

// What a copy that bypasses the line reader needs of a text input made by makeTextInput: the
// bytes it holds unread (valid until the next call on it), its handle and the offset in the file
// after those bytes. The input is at its end afterwards.
struct UnreadRest {
  std::string_view held;
  int fd;
  off_t offset;
};
UnreadRest takeUnreadRest(TextInput& input);
// How a file's first line end decides its lines' ends: a CR (CR LF) or a lone LF; unknown until
// looked for.
enum class FirstLineEnd { unknown, cr, lf };
// The lines of the first `end` bytes of the file `fd` (which it closes), from the last to the
// first.
std::unique_ptr<ReverseTextInput> makeReverseTextInput(int fd, std::uint64_t end, LineCut cut,
                                                       std::size_t blockBytes);
// DosFiles::forEachLineBeginningWith on the first `end` bytes of the open file `fd` (with no
// mark, no line); with a `countLength`, returns the count of its lines of that length or more
// from the line ends of the same reads, else 0.
std::uint64_t findLinesBeginningWith(int fd, std::uint64_t end, std::string_view mark, LineCut cut,
                                     const std::function<void(const CutLine&)>& take,
                                     std::size_t blockBytes, std::size_t countLength = 0);
// Reads `count` bytes of the text file `fd` at `offset`, for the searches of its ranges; a file
// that has become shorter raises input past end (62).
void readTextExactly(int fd, char* into, std::size_t count, std::uint64_t offset);
std::unique_ptr<TextOutput> makeTextOutput(int fd);
std::unique_ptr<RandomFile> makeRandomFile(int fd, int recordLength);
std::unique_ptr<BinaryInput> makeBinaryInput(int fd);
// Creates the hidden file beside `target` (a host path in `folder`) that its new version is
// written to, after removing those that ended processes left for the same target; returns its
// handle and sets `temporary` to its path.
int createReplacementFile(const std::string& target, const std::string& folder,
                          std::string& temporary);
// Removes the new versions of any target in the host folder that ended processes of this
// machine left. Housekeeping: what cannot be listed or removed is left.
void removeEndedReplacements(const std::string& folder);
// `temporary` is the open new version in `folder`, to be renamed over `target` on commit().
std::unique_ptr<Replacement> makeReplacement(int fd, std::string temporary, std::string target,
                                             std::string folder);

}  // namespace pc
